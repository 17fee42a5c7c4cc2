// Small booklet records for the overview's tests.
import type { FasciculoActivity, FasciculoContent, FasciculoSequence } from '../../data/document-types';

export function makeActivity(over: Partial<FasciculoActivity> & { slug: string }): FasciculoActivity {
  return {
    id: over.slug,
    number: 1,
    type: 'lectura',
    title: `Actividad ${over.slug}`,
    description: '',
    thumbnailColor: '',
    thumbnailImage: null,
    totalPages: 8,
    pages: [],
    ...over,
  };
}

export function makeSequence(over: Partial<FasciculoSequence> & { id: string }): FasciculoSequence {
  return { number: 1, title: `Secuencia ${over.id}`, activities: [], ...over };
}

/** A booklet whose `activities` list every activity of its sequences, in order. */
export function makeFasciculo(sequences: FasciculoSequence[], over: Partial<FasciculoContent> = {}): FasciculoContent {
  return {
    id: 'f1',
    slug: 'lengua',
    title: 'Lengua Española',
    subject: 'lengua',
    grade: 1,
    description: '',
    available: true,
    totalActivities: 0,
    coverImage: null,
    sequences,
    activities: sequences.flatMap((sequence) => sequence.activities),
    ...over,
  };
}
