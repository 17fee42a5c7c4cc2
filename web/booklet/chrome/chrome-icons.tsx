// Drawings that the activity chrome needs in a form the shared icon set does
// not have: an outlined full-screen frame and a plain white check stroke.

export function FullscreenIcon() {
  return (
    <svg width={22} height={16} viewBox="0 0 22 16" fill="none" aria-hidden="true">
      <rect x={1} y={1} width={20} height={14} rx={2.5} stroke="currentColor" strokeWidth={2} />
    </svg>
  );
}

export function CheckMarkIcon() {
  return (
    <svg width={18} height={18} viewBox="0 0 24 24" fill="none" aria-hidden="true" data-testid="check-mark">
      <path d="M5 12.5l4.5 4.5L19 7.5" stroke="currentColor" strokeWidth={3} strokeLinecap="round" strokeLinejoin="round" />
    </svg>
  );
}
