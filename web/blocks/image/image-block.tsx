import { useReducer, useRef, type PointerEvent } from 'react';
import { Search } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { LENS_AT_MOUNT, lensStep, lensStyle, lensVisible, readImageBlock } from './logic';
import { HeardPicture } from '../shared/heard-picture';

/** "image": a picture with an optional caption and a magnifier lens. */
export function ImageBlock({ block }: { block: ContentBlock }) {
  const record = readImageBlock(block);
  const [lens, step] = useReducer(lensStep, LENS_AT_MOUNT);
  const area = useRef<HTMLDivElement>(null);

  const move = (event: PointerEvent<HTMLImageElement>) => {
    const box = area.current?.getBoundingClientRect();
    if (!box) return;
    step({ kind: 'move', clientX: event.clientX, clientY: event.clientY, area: box });
  };

  // Handlers sit on the picture itself, so moving onto the toggle counts as leaving it.
  const picture = {
    src: record.src || undefined,
    alt: record.alt,
    onPointerMove: move,
    onPointerLeave: () => step({ kind: 'leave' }),
  };
  const cursor = lens.on ? ' cursor-none' : '';

  return (
    <figure className="my-2">
      <div ref={area} className="relative w-full">
        {record.fit === 'contain' ? (
          <HeardPicture {...picture} width={1600} height={2072} className={`block h-auto w-full rounded-xl${cursor}`} />
        ) : (
          <div className="aspect-video w-full overflow-hidden rounded-xl bg-blk-surface-raised">
            <HeardPicture {...picture} holderClassName="h-full" className={`h-full w-full object-cover object-center${cursor}`} />
          </div>
        )}
        <button
          type="button"
          aria-label={lens.on ? 'Desactivar lupa' : 'Activar lupa'}
          aria-pressed={lens.on}
          onClick={() => step({ kind: 'toggle' })}
          className={
            'absolute right-3 top-3 z-10 inline-flex items-center gap-1.5 rounded-full px-3 py-1.5 text-sm font-semibold shadow-sm transition-colors ' +
            (lens.on
              ? 'bg-primary text-white outline-2 outline-success/30'
              : 'border border-gray-300 bg-white text-gray-600 hover:bg-primary hover:text-white')
          }
        >
          <Search size={16} aria-hidden="true" />
          {lens.on ? 'Cerrar' : 'Lupa'}
        </button>
        {lensVisible(lens) && (
          <div
            data-testid="magnifier-lens"
            aria-hidden="true"
            className="pointer-events-none absolute z-20 overflow-hidden rounded-full border-[3px] border-white shadow-2xl"
            style={lensStyle(lens, record.src)}
          />
        )}
      </div>
      {record.caption && <figcaption className="mt-2 text-center text-sm text-gray-700">{record.caption}</figcaption>}
    </figure>
  );
}
