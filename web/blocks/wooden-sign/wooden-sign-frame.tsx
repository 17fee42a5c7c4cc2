// The painted wooden sign that several literacy blocks put their words on,
// and the small listen button that sits on a sign's corner.
import type { ReactNode } from 'react';
import { Volume2 } from 'lucide-react';
import { playAudio } from '../../shared/audio/audio-manager';

// Each layer's padding lets the layer behind it show as a border.
const OUTER =
  'rounded-[32px] p-[7px] shadow-[0_10px_15px_-3px_color-mix(in_srgb,_var(--color-blk-shadow)_10%,_transparent),0_4px_6px_-4px_color-mix(in_srgb,_var(--color-blk-shadow)_10%,_transparent)] ' +
  '[background:repeating-linear-gradient(90deg,transparent_0_18px,color-mix(in_srgb,_var(--color-blk-shadow)_3%,_transparent)_18px_20px),' +
  'linear-gradient(to_bottom,var(--color-blk-wood-500),var(--color-blk-wood-700)_40%,var(--color-blk-wood-600)_60%,var(--color-blk-wood-500))]';
const BAND =
  'rounded-[26px] p-[5px] ' +
  '[background:repeating-linear-gradient(-50deg,var(--color-blk-wood-100)_0_2.5px,var(--color-blk-wood-200)_2.5px_5px,var(--color-blk-wood-50)_5px_7.5px,var(--color-blk-wood-150)_7.5px_10px)]';
const RIM = 'rounded-[22px] p-[3px] [background:linear-gradient(to_bottom,var(--color-blk-wood-500),var(--color-blk-wood-600),var(--color-blk-wood-500))]';
const FACE =
  'relative flex min-h-[52px] items-center justify-center overflow-hidden rounded-[18px] px-6 py-3 text-center ' +
  'sm:min-h-[60px] sm:px-8 sm:py-4 [background:linear-gradient(to_bottom,var(--color-blk-surface),var(--color-blk-surface),var(--color-blk-surface-raised))]';
const SHINE =
  'pointer-events-none absolute bottom-[35%] left-4 right-4 top-1 ' +
  '[background:radial-gradient(ellipse_75%_55%_at_50%_38%,color-mix(in_srgb,_var(--color-blk-gloss)_95%,_transparent)_0%,color-mix(in_srgb,_var(--color-blk-gloss)_50%,_transparent)_35%,color-mix(in_srgb,_var(--color-blk-gloss)_10%,_transparent)_65%,transparent_80%)]';

/** Where a `SmallListenButton` sits on a sign or card: 8 px past its top-right corner. */
export const SIGN_CORNER = 'absolute -right-2 -top-2 z-10';

export function WoodenSignFrame({ children, className = '' }: { children?: ReactNode; className?: string }) {
  return (
    <div data-sign-layer="frame" className={`${OUTER} ${className}`.trim()}>
      <div data-sign-layer="band" className={BAND}>
        <div data-sign-layer="rim" className={RIM}>
          <div data-sign-layer="face" className={FACE}>
            <div aria-hidden="true" className={SHINE} />
            <div className="relative">{children}</div>
          </div>
        </div>
      </div>
    </div>
  );
}

/** A round speaker button; each press starts its clip afresh and nothing stops it. */
export function SmallListenButton({ audioSrc, label }: { audioSrc: string; label: string }) {
  return (
    <button
      type="button"
      aria-label={`Escuchar ${label}`}
      onClick={() => playAudio(audioSrc)}
      className={
        'inline-flex h-7 w-7 shrink-0 items-center justify-center rounded-full bg-primary/10 text-primary transition-colors ' +
        'hover:bg-primary/20 active:bg-primary/30 focus-visible:outline-2 focus-visible:outline-primary'
      }
    >
      <Volume2 size={14} aria-hidden="true" />
    </button>
  );
}
