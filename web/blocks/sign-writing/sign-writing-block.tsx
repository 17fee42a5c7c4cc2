import { useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { PromptLine } from '../shared/prompt-line';
import { readSignWriting, signWidth } from './logic';
import { useFieldName } from '../shared/named-field';
import { HeardPicture } from '../shared/heard-picture';

/** The field and its unseen copy lay out the name alike. */
const FIELD_TEXT = 'whitespace-pre-wrap break-words px-3 py-1 text-center text-lg font-bold sm:text-xl';

/** "sign-writing": an empty shop sign whose board takes a name; nothing is judged or kept. */
export function SignWritingBlock({ block }: { block: ContentBlock }) {
  const record = readSignWriting(block);
  const [name, setName] = useState('');
  const naming = useFieldName('Nombre del negocio');
  return (
    <div className="flex flex-col gap-4">
      <PromptLine block={block} />
      {/* The board grows with the letters and with a long name, so the name fits on it while the page has room. */}
      <div
        className="relative mx-auto w-full overflow-hidden rounded-xl text-lg shadow-md sm:text-xl"
        style={{ maxWidth: signWidth(name || record.placeholder) }}
      >
        <HeardPicture src={record.imageSrc} alt={record.imageAlt} width={800} height={600} className="block h-auto w-full" />
        {/* Fractions of the frame keep the field on the board at every width. Where the page has
            no more width to give, the name wraps onto more lines: an unseen copy of it gives the
            field its height, the board grows down to hold it (a name longer than the whole sign
            scrolls in it), and centres it while it is shorter. */}
        <div
          data-testid="sign-board"
          // The picture keeps its own colours under every theme: the name gets
          // a ground of the theme's own, or light letters of a dark theme would
          // stand on the picture's light board.
          className="absolute left-[15.2%] top-[1.5%] flex max-h-[97%] min-h-[18%] w-[70%] flex-col overflow-y-auto rounded-lg bg-blk-surface/85"
        >
          {/* Room inside the board for the focus ring, which the board would clip. */}
          <div className="my-auto w-full p-1.5">
            <div className="relative">
              {/* From an attribute, as the copy of a wrapping field: hidden text would put the
                  page's text for screen readers out of step with its positions. */}
              <span aria-hidden="true" data-copy={name || record.placeholder} className={`invisible block before:content-[attr(data-copy)] ${FIELD_TEXT}`} />
              {naming.drawn}
              <textarea
                rows={1}
                value={name}
                // One name on one board: a line break typed or pasted becomes a space.
                onChange={(e) => setName(e.target.value.replace(/[\r\n]+/g, ' '))}
                onKeyDown={(e) => {
                  if (e.key === 'Enter') e.preventDefault();
                }}
                placeholder={record.placeholder}
                {...naming.props}
                className={
                  `absolute inset-0 h-full w-full resize-none overflow-y-auto border-0 bg-transparent text-blk-text ${FIELD_TEXT} ` +
                  'focus:ring-0 placeholder:font-normal placeholder:text-blk-text-soft'
                }
              />
            </div>
          </div>
        </div>
      </div>
    </div>
  );
}
