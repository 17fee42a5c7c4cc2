import { Check, X } from 'lucide-react';
import { BookDocument } from '../document-cards/book-document';
import { CategoriesDocument } from '../document-cards/categories-document';
import { ImageDocument } from '../document-cards/image-document';
import { ListDocument } from '../document-cards/list-document';
import type { SelectionDocument } from '../document-cards/logic';
import { NewspaperDocument } from '../document-cards/newspaper-document';
import { isNarrationPlaying, playAudio } from '../../shared/audio/audio-manager';

export interface DocumentCardProps {
  doc: SelectionDocument;
  selected: boolean;
  revealed: boolean;
  isCorrect: boolean;
  locked: boolean;
  onClick: () => void;
  titleColor: string;
  disableHoverPreview: boolean;
}

function Content({ doc, titleColor }: { doc: SelectionDocument; titleColor: string }) {
  switch (doc.icon) {
    case 'cart':
      return <ListDocument doc={doc} />;
    case 'newspaper':
      return <NewspaperDocument doc={doc} titleColor={titleColor} />;
    case 'book':
      return <BookDocument doc={doc} titleColor={titleColor} />;
    case 'image':
      return <ImageDocument doc={doc} />;
    case 'categories':
      return <CategoriesDocument doc={doc} titleColor={titleColor} />;
    default:
      return null;
  }
}

/**
 * One pickable document. The picking button lies over the whole card and the
 * document is drawn beside it, not inside: the document keeps its own text and
 * listen button, which stands above the picking button.
 */
export function DocumentCard({ doc, selected, revealed, isCorrect, locked, onClick, titleColor, disableHoverPreview }: DocumentCardProps) {
  const shown = selected && revealed;
  const preview = () => {
    if (disableHoverPreview || !doc.titleAudioSrc || isNarrationPlaying()) return;
    playAudio(doc.titleAudioSrc);
  };
  const look = !shown
    ? 'border-blk-border bg-white hover:border-blk-border-strong hover:shadow-md'
    : isCorrect
      ? 'border-success bg-success-light ring-2 ring-success/30'
      : 'border-error bg-error-light ring-2 ring-error/30';
  return (
    <div
      data-document-card
      data-status={shown ? (isCorrect ? 'correct' : 'incorrect') : 'idle'}
      onMouseEnter={preview}
      className={
        'relative flex flex-col items-stretch overflow-hidden rounded-xl border-2 text-left shadow-sm transition ' +
        (locked ? 'cursor-default ' : 'cursor-pointer ') +
        look
      }
    >
      <button
        type="button"
        tabIndex={locked ? -1 : 0}
        aria-label={`Seleccionar documento: ${doc.title}`}
        aria-disabled={locked}
        onClick={() => {
          if (!locked) onClick();
        }}
        onFocus={preview}
        className={'ds-card-open absolute inset-0 z-10 h-full w-full ' + (locked ? 'cursor-default' : 'cursor-pointer')}
      />
      <Content doc={doc} titleColor={titleColor} />
      {shown && (
        <span
          aria-hidden="true"
          className={
            'absolute right-2 top-2 z-20 flex h-6 w-6 items-center justify-center rounded-full text-white ' +
            (isCorrect ? 'bg-success-dark' : 'bg-error')
          }
        >
          {isCorrect ? <Check size={14} data-badge="check" /> : <X size={14} data-badge="cross" />}
        </span>
      )}
    </div>
  );
}
