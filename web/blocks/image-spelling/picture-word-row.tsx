import { Check, Volume2 } from 'lucide-react';
import type { MutableRefObject } from 'react';
import { playAudio } from '../../shared/audio/audio-manager';
import type { RowStatus } from './logic';
import { lockedField } from '../shared/locked';
import { NamedField } from '../shared/named-field';

const BOX_LOOKS: Record<RowStatus, string> = {
  idle: 'border-blk-border bg-white',
  correct: 'border-blk-right bg-blk-right-soft',
  incorrect: 'border-blk-wrong bg-blk-wrong-soft animate-[shake_0.3s_ease-in-out]',
};

export interface PictureWordRowProps {
  imageSrc?: string;
  imageFit: 'cover' | 'contain';
  rowIdx: number;
  status: RowStatus;
  values: readonly string[];
  onLetterChange: (row: number, box: number, text: string) => void;
  onImageExpand: (src: string, alt: string) => void;
  inputRefs: MutableRefObject<(HTMLInputElement | null)[][]>;
  audioSrc?: string;
}

/**
 * A picture with one letter box per character of its word. No name says the
 * word: the child has to find it. A pointer enlarges the picture by a double
 * click; the keyboard (and assistive technology) by pressing the button.
 */
export function PictureWordRow({ imageSrc, imageFit, rowIdx, status, values, onLetterChange, onImageExpand, inputRefs, audioSrc }: PictureWordRowProps) {
  const number = rowIdx + 1;
  const expand = () => imageSrc && onImageExpand(imageSrc, `Imagen ${number}`);
  return (
    <div data-row={rowIdx} className="flex flex-col items-center gap-3 sm:flex-row sm:gap-5">
      <div className="relative shrink-0">
        <button
          type="button"
          aria-label={`Ampliar imagen ${number}`}
          onClick={(e) => {
            // A click without a pointer press (detail 0) comes from Enter, Space or a screen reader.
            if (e.detail === 0) expand();
          }}
          onDoubleClick={expand}
          className="h-36 w-44 cursor-zoom-in overflow-hidden rounded-xl border border-gray-300 bg-gray-50 sm:h-44 sm:w-56"
        >
          {imageSrc && (
            <img
              src={imageSrc}
              alt=""
              sizes="(max-width: 640px) 176px, 224px"
              className={`h-full w-full ${imageFit === 'cover' ? 'object-cover' : 'object-contain'}`}
            />
          )}
        </button>
        {audioSrc && (
          <button
            type="button"
            aria-label={`Escuchar la palabra ${number}`}
            title={`Escuchar la palabra ${number}`}
            onClick={() => playAudio(audioSrc)}
            className="absolute -right-2 -top-2 z-10 inline-flex h-7 w-7 items-center justify-center rounded-full bg-primary text-white shadow"
          >
            <Volume2 size={14} aria-hidden="true" />
          </button>
        )}
      </div>
      <div className="flex flex-wrap items-center justify-center gap-1.5 sm:gap-2">
        {values.map((value, box) => (
          <NamedField
            key={box}
            ref={(field) => {
              (inputRefs.current[rowIdx] ??= [])[box] = field;
            }}
            type="text"
            autoComplete="off"
            autoCapitalize="off"
            spellCheck={false}
            name={`Letra ${box + 1} de ${values.length}, palabra ${number}`}
            value={value}
            {...lockedField(status === 'correct')}
            data-status={status}
            onChange={(e) => onLetterChange(rowIdx, box, e.target.value)}
            className={
              'h-11 w-9 rounded-lg border-2 text-center text-lg font-bold text-gray-800 transition-colors ' +
              'focus:border-success sm:h-[52px] sm:w-11 sm:text-xl ' +
              BOX_LOOKS[status]
            }
          />
        ))}
        {status === 'correct' && (
          <span data-solved className="flex h-6 w-6 animate-[fade-in_0.3s_ease] items-center justify-center rounded-full bg-success-dark text-white">
            <Check size={14} strokeWidth={3} aria-hidden="true" />
          </span>
        )}
      </div>
    </div>
  );
}
