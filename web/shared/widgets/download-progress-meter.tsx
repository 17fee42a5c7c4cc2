// The bar of a running download (a downloads card, the book details screen):
// bytes when the manifest gave sizes, else file counts, and a moving shimmer
// while nothing can be measured yet. A screen reader reads the same figures
// as its value; nothing is said as they change (the bar's owner says the end).
import type { DownloadPhase } from '../../data/download-store';

export interface DownloadProgressMeterProps {
  downloadedBytes: number;
  totalBytes: number | null;
  assetsDone: number;
  totalAssets: number;
  phase: DownloadPhase;
}

export interface MeterReading {
  indeterminate: boolean;
  /** Rounded percentage, 0..100. */
  percent: number;
  text: string;
  /** What a screen reader reads as the bar's value: the figures shown. */
  valueText: string;
}

const MB = 1024 * 1024;

export function meterReading({
  downloadedBytes,
  totalBytes,
  assetsDone,
  totalAssets,
  phase,
}: DownloadProgressMeterProps): MeterReading {
  const indeterminate = phase === 'connecting' || totalAssets === 0;
  let fraction: number;
  let text: string;
  if (typeof totalBytes === 'number' && totalBytes > 0) {
    fraction = downloadedBytes / totalBytes;
    text = `${(downloadedBytes / MB).toFixed(1)} / ${(totalBytes / MB).toFixed(1)} MB`;
  } else if (totalAssets > 0) {
    fraction = assetsDone / totalAssets;
    text = `${assetsDone} / ${totalAssets} archivos`;
  } else {
    fraction = 0;
    text = phase === 'connecting' ? 'Conectando al servidor…' : 'Cargando información…';
  }
  if (phase === 'ingesting') {
    fraction = 1;
    text = 'Guardando contenido…';
  }
  const clamped = Math.min(1, Math.max(0, Number.isFinite(fraction) ? fraction : 0));
  const percent = Math.round(clamped * 100);
  return { indeterminate, percent, text, valueText: indeterminate ? text : `${percent}%, ${text}` };
}

const SHIMMER = {
  backgroundImage: 'linear-gradient(90deg, transparent 0%, var(--color-blk-primary-600) 50%, transparent 100%)',
  backgroundSize: '200% 100%',
};

export function DownloadProgressMeter(props: DownloadProgressMeterProps) {
  const { indeterminate, percent, text, valueText } = meterReading(props);
  return (
    <div className="w-full">
      <div
        role="progressbar"
        aria-valuemin={0}
        aria-valuemax={100}
        aria-label="Progreso de descarga"
        aria-valuenow={indeterminate ? undefined : percent}
        aria-valuetext={valueText}
        className="relative h-1.5 w-full overflow-hidden rounded-full bg-blk-line"
      >
        {indeterminate ? (
          <div className="absolute inset-0 animate-[aul-progress-shimmer_1.2s_linear_infinite]" style={SHIMMER} />
        ) : (
          <div
            className="h-full rounded-full bg-blk-primary-600 transition-[width] duration-300"
            style={{ width: `${percent}%` }}
          />
        )}
      </div>
      <div className="mt-1 flex items-center justify-between gap-2 text-tag text-blk-text-muted">
        <span>{text}</span>
        {!indeterminate && <span className="font-medium text-blk-primary-600">{percent}%</span>}
      </div>
    </div>
  );
}
