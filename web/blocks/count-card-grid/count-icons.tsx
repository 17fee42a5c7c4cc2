// The little pictures of the count cards, 36 px and hidden from assistive
// technology. The pale chick, star and disc have an outline in a deeper shade,
// so their shape stands out from the card in every theme. They keep their size
// with larger letters: grown, a full card's pictures ran under its number.

// Wings, body and head: drawn once outlined, then filled over, so only the
// outer edge of the chick carries the outline.
const CHICK_SHAPES = (
  <>
    <path d="M11 36 Q4 38 8 44 L14 40 Z" />
    <path d="M53 36 Q60 38 56 44 L50 40 Z" />
    <ellipse cx={32} cy={38} rx={22} ry={20} />
    <circle cx={32} cy={22} r={14} />
  </>
);

export function ChickIcon() {
  return (
    <svg data-testid="chick" viewBox="0 0 64 64" width={36} height={36} aria-hidden="true">
      <g fill="var(--color-blk-sun)" stroke="var(--color-blk-amber-700)" strokeWidth={6} strokeLinejoin="round">
        {CHICK_SHAPES}
      </g>
      <g fill="var(--color-blk-sun)">{CHICK_SHAPES}</g>
      <circle cx={26} cy={22} r={3.5} fill="var(--color-blk-surface)" />
      <circle cx={38} cy={22} r={3.5} fill="var(--color-blk-surface)" />
      <circle cx={26} cy={22.5} r={1.8} fill="var(--color-blk-text)" />
      <circle cx={38} cy={22.5} r={1.8} fill="var(--color-blk-text)" />
      <polygon points="32,28 28,32 36,32" fill="var(--color-blk-warning)" />
      <polygon points="28,56 30,62 27,62" fill="var(--color-blk-warning)" />
      <polygon points="36,56 38,62 35,62" fill="var(--color-blk-warning)" />
    </svg>
  );
}

export function StarIcon() {
  return (
    <svg data-testid="star" viewBox="0 0 24 24" width={36} height={36} aria-hidden="true">
      <path d="M12 2l3 7h7l-5.5 4.5L18 21l-6-4-6 4 1.5-7.5L2 9h7z" fill="var(--color-blk-amber-400)" stroke="var(--color-blk-amber-700)" strokeWidth={1.5} strokeLinejoin="round" />
    </svg>
  );
}

export function CircleIcon() {
  return (
    <svg data-testid="circle" viewBox="0 0 24 24" width={36} height={36} aria-hidden="true">
      <circle cx={12} cy={12} r={10} fill="var(--color-blk-blue-400)" stroke="var(--color-blk-blue-700)" strokeWidth={1.5} />
    </svg>
  );
}
