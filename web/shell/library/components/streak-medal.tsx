export function StreakMedal({ days }: { days: number }) {
  return (
    <div className="ds-keep ds-medal" aria-hidden="true">
      <span className="ds-medal-r1" />
      <span className="ds-medal-r2" />
      <span className="ds-medal-disc">{days}</span>
    </div>
  );
}
