/**
 * The label of the first threshold that `value` does not exceed; past every
 * threshold, the last label. `labels` holds one entry more than `thresholds`.
 */
export function pickByThreshold(value: number, thresholds: readonly number[], labels: readonly string[]): string {
  if (labels.length === 0) return '';
  const index = thresholds.findIndex((threshold) => value <= threshold);
  return index === -1 ? labels[labels.length - 1] : (labels[index] ?? labels[labels.length - 1]);
}
