import type { FasciculoActivity, FasciculoSequence } from '../../data/document-types';

/** An activity with only the fields a test cares about set. */
export function activity(slug: string, number: number, extra: Partial<FasciculoActivity> = {}): FasciculoActivity {
  return {
    id: `id-${slug}`,
    slug,
    number,
    type: 'lectura',
    title: `Título ${slug}`,
    description: '',
    thumbnailColor: '#ffffff',
    thumbnailImage: null,
    totalPages: 3,
    pages: [],
    ...extra,
  };
}

export function sequence(id: string, number: number, activities: FasciculoActivity[], extra: Partial<FasciculoSequence> = {}): FasciculoSequence {
  return { id, number, title: `Secuencia ${number}: tema`, color: '#2563EB', activities, ...extra };
}
