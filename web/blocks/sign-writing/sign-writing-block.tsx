import { useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { PromptLine } from '../shared/prompt-line';
import { readSignWriting, signWidth } from './logic';

/** "sign-writing": an empty shop sign whose board takes a name; nothing is judged or kept. */
export function SignWritingBlock({ block }: { block: ContentBlock }) {
  const record = readSignWriting(block);
  const [name, setName] = useState('');
  return (
    <div className="flex flex-col gap-4">
      <PromptLine block={block} />
      {/* The board grows with the letters and with a long name, so the name fits on it while the page has room. */}
      <div
        className="relative mx-auto w-full overflow-hidden rounded-xl text-lg shadow-md sm:text-xl"
        style={{ maxWidth: signWidth(name || record.placeholder) }}
      >
        <img src={record.imageSrc} alt={record.imageAlt} width={800} height={600} className="block h-auto w-full" />
        {/* Fractions of the frame keep the field on the board at every width. */}
        <div data-testid="sign-board" className="absolute left-[15.2%] top-[1.5%] h-[18%] w-[70%]">
          <input
            type="text"
            value={name}
            onChange={(e) => setName(e.target.value)}
            placeholder={record.placeholder}
            aria-label="Nombre del negocio"
            // The picture keeps its own colours under every theme: the name
            // gets a ground of the theme's own, or light letters of a dark
            // theme would stand on the picture's light board.
            className={
              'h-full w-full rounded-lg border-0 bg-blk-surface/85 text-center text-lg font-bold text-blk-text ' +
              'focus:ring-0 placeholder:font-normal placeholder:text-blk-border-strong sm:text-xl'
            }
          />
        </div>
      </div>
    </div>
  );
}
