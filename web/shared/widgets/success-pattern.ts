/** A message that opens with praise makes a banner's title redundant. */
export const SUCCESS_OPENING_PATTERN = /^¡(muy bien|correcto|excelente|genial|perfecto|bien hecho|bravo)/i;

export function opensWithPraise(message: string | null | undefined): boolean {
  return typeof message === 'string' && SUCCESS_OPENING_PATTERN.test(message);
}
