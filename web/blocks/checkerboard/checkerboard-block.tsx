import type { ContentBlock } from '../../data/document-types';
import { boardLabel, isDarkSquare, readCheckerboard } from './logic';

/** "checkerboard": a fixed board of alternating squares. */
export function CheckerboardBlock({ block }: { block: ContentBlock }) {
  const record = readCheckerboard(block);
  const { size, cellSize } = record;
  return (
    <figure className="flex flex-col items-center gap-2">
      {size !== null && (
        <div
          role="img"
          aria-label={boardLabel(size.rows, size.cols)}
          className="box-content grid rounded border-2 border-blk-text-body"
          style={{
            gridTemplateColumns: `repeat(${size.cols}, ${cellSize}px)`,
            width: `${size.cols * cellSize}px`,
            height: `${size.rows * cellSize}px`,
          }}
        >
          {Array.from({ length: size.rows * size.cols }, (_, i) => {
            const dark = isDarkSquare(Math.floor(i / size.cols), i % size.cols);
            return (
              <div
                key={i}
                data-testid={dark ? 'dark-square' : 'light-square'}
                style={{ width: cellSize, height: cellSize, backgroundColor: dark ? record.darkColor : record.lightColor }}
              />
            );
          })}
        </div>
      )}
      {record.caption !== undefined && <figcaption className="text-sm italic text-blk-text-soft">{record.caption}</figcaption>}
    </figure>
  );
}
