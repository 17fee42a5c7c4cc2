/** The digits a counter shows: never negative, zero-padded to `digits`. */
export function counterDigits(value: number, digits = 3): string[] {
  return String(Math.max(0, value)).padStart(digits, '0').split('');
}

/** A number shown as dark tiles; read out as the number itself. */
export function DigitCounter({ value, digits = 3 }: { value: number; digits?: number }) {
  return (
    <div className="flex gap-1.5" role="img" aria-label={String(value)}>
      {counterDigits(value, digits).map((digit, i) => (
        <span key={i} className="ds-keep ds-digit" aria-hidden="true">
          {digit}
        </span>
      ))}
    </div>
  );
}
