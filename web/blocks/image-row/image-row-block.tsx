import type { ContentBlock } from '../../data/document-types';
import { imageRowColumns, readImageRow } from './logic';
import { HeardPicture } from '../shared/heard-picture';

const COLUMNS = { 1: 'grid-cols-1', 2: 'grid-cols-2', 3: 'grid-cols-3' } as const;

/** "image-row": one to three pictures side by side; later ones wrap to a new row. */
export function ImageRowBlock({ block }: { block: ContentBlock }) {
  const images = readImageRow(block);
  return (
    <div className={`grid gap-2 sm:gap-3 ${COLUMNS[imageRowColumns(images.length)]}`}>
      {images.map((image, i) => (
        <figure key={i} className="m-0 overflow-hidden rounded-lg bg-blk-surface-raised shadow-sm">
          <HeardPicture
            src={image.src}
            alt={image.alt}
            width={400}
            height={300}
            sizes="(max-width: 640px) 33vw, 200px"
            className="block h-auto w-full object-contain"
          />
        </figure>
      ))}
    </div>
  );
}
