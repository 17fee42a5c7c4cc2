// Display label and colour of each booklet activity type.
export const NEUTRAL_COLOR = 'var(--color-blk-text-muted)';

const ACTIVITY_TYPES: Readonly<Record<string, { label: string; color: string }>> = {
  lectura: { label: 'Lectura', color: 'var(--color-blk-leaf)' },
  escritura: { label: 'Escritura', color: 'var(--color-blk-accent)' },
  'drag-drop': { label: 'Drag & Drop', color: 'var(--color-blk-orange-700)' },
  interactiva: { label: 'Interactiva', color: 'var(--color-blk-teal-600)' },
  evaluacion: { label: 'Evaluación', color: 'var(--color-blk-amber-700)' },
};

// Own-property lookup, so a type such as "constructor" is an unknown type too.
const known = (type: string) => (Object.hasOwn(ACTIVITY_TYPES, type) ? ACTIVITY_TYPES[type] : undefined);

/** The type's label; an unknown type is shown as its own text. */
export function activityTypeLabel(type: string): string {
  return known(type)?.label ?? type;
}

export function activityTypeColor(type: string): string {
  return known(type)?.color ?? NEUTRAL_COLOR;
}
