import clsx from 'clsx';
import type { CSSProperties, ReactNode } from 'react';

export interface HardcoverNote {
  top: string;
  main: string;
}

export interface HardcoverBookProps {
  cover?: ReactNode;
  /** Width over height. */
  aspect: number;
  color: string;
  note?: HardcoverNote;
  className?: string;
}

/** A drawn hard-cover book whose lid swings open when its `group` is hovered or focused. */
export function HardcoverBook({ cover, aspect, color, note, className = '' }: HardcoverBookProps) {
  const style = { '--c': color, aspectRatio: aspect } as CSSProperties;
  return (
    <div className={clsx('ds-keep ds-hb', className)} style={style}>
      <div className="ds-hb-pages" aria-hidden="true" />
      <div className="ds-hb-inside" aria-hidden="true">
        {note && (
          <>
            {note.top}
            <b>{note.main}</b>
          </>
        )}
      </div>
      <div className="ds-hb-lid">
        <div className="h-full w-full overflow-hidden rounded-[2px]">{cover}</div>
      </div>
    </div>
  );
}
