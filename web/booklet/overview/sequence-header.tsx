import type { CSSProperties } from 'react';
import { Icon } from '../../assets/icons/icon';
import { sequenceColor, sequenceInk, sequenceProgressText } from './overview-logic';

export interface SequenceHeaderProps {
  number: number;
  title: string;
  color?: string;
  open: boolean;
  onToggle: () => void;
  progress: { done: number; total: number };
  /** Id of the card panel the button opens and closes. */
  controls?: string;
}

export function SequenceHeader({ number, title, color, open, onToggle, progress, controls }: SequenceHeaderProps) {
  const tint = sequenceColor(color);
  const ink = sequenceInk(color);
  return (
    <h3 className="mt-10 mb-5">
      <button
        type="button"
        aria-expanded={open}
        aria-controls={controls}
        aria-label={`Secuencia ${number}: ${title}. ${sequenceProgressText(progress.done, progress.total)}`}
        onClick={onToggle}
        // Below 640 px the title takes its own row under the chip and the chevron.
        className="grid min-h-[44px] w-full cursor-pointer grid-cols-[auto_1fr_auto] items-center gap-x-4 gap-y-2 text-left"
      >
        <span
          className="col-start-1 row-start-1 inline-flex items-baseline gap-2 px-4 py-2 shadow-sm"
          style={{ backgroundColor: ink }}
        >
          <span className="text-sm font-extrabold uppercase tracking-widest text-blk-on-record-light sm:text-base">Secuencia</span>{' '}
          <span className="text-3xl leading-none font-extrabold text-blk-on-record-light sm:text-4xl">{number}</span>
        </span>{' '}
        <span className="col-span-3 row-start-2 min-w-0 sm:col-span-1 sm:col-start-2 sm:row-start-1">
          <span
            className="sequence-title block text-xl font-bold break-words italic sm:text-2xl"
            style={{ color: ink, '--sequence-colour': tint } as CSSProperties}
          >
            {title}
          </span>{' '}
          <span className="block text-sm font-semibold text-shl-slate-500 not-italic">
            {sequenceProgressText(progress.done, progress.total)}
          </span>
        </span>
        <Icon
          name="chevron_down"
          size={30}
          className="col-start-3 row-start-1 text-blk-navy transition-transform duration-300"
          style={{ transform: open ? 'rotate(180deg)' : undefined }}
        />
      </button>
    </h3>
  );
}
