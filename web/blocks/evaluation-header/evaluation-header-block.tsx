/** "evaluation-header": a marker the activity page reads from the record; it draws nothing. */
export function EvaluationHeaderBlock() {
  return null;
}
