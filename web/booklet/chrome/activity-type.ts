// Display label and colour of each booklet activity type.
export const NEUTRAL_COLOR = '#6B7280';

const ACTIVITY_TYPES: Readonly<Record<string, { label: string; color: string }>> = {
  lectura: { label: 'Lectura', color: '#3D7A5A' },
  escritura: { label: 'Escritura', color: '#2563EB' },
  'drag-drop': { label: 'Drag & Drop', color: '#C2410C' },
  interactiva: { label: 'Interactiva', color: '#0D9488' },
  evaluacion: { label: 'Evaluación', color: '#B45309' },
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
