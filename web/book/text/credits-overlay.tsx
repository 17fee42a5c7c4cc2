// The timed credits box of the one book that speaks its credits on a page.
import { Fragment } from 'react';
import { CREDITS_LINE_BREAKS, CREDITS_TRANSCRIPT, findActiveCreditIndex } from './credits';
import { wordStyle } from './page-text-blocks';

const BOX_STYLE = {
  position: 'absolute',
  top: '5%',
  left: 0,
  maxWidth: '35%',
  padding: 16,
  borderRadius: 8,
  background: 'var(--color-book-credits)',
  fontSize: 14,
  lineHeight: 1.5,
} as const;

export function CreditsOverlay({ currentAudioTime }: { currentAudioTime: number }) {
  const active = findActiveCreditIndex(currentAudioTime);
  const last = CREDITS_TRANSCRIPT.length - 1;
  return (
    <div className="book-credits" style={BOX_STYLE}>
      {CREDITS_TRANSCRIPT.map((entry, i) => {
        const breaks = CREDITS_LINE_BREAKS[i];
        return (
          <Fragment key={i}>
            <span
              data-active={i === active ? 'true' : undefined}
              style={{ ...wordStyle(i === active, 'var(--color-book-on-deep)'), fontWeight: entry.isBold ? 'bold' : 'normal' }}
            >
              {entry.word}
            </span>
            {breaks ? Array.from({ length: breaks }, (_, k) => <br key={k} />) : i < last ? ' ' : null}
          </Fragment>
        );
      })}
    </div>
  );
}
