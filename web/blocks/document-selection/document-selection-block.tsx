import { useMemo, useState } from 'react';
import { RotateCcw } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { PromptLine } from '../shared/prompt-line';
import { DocumentCard } from './document-card';
import { feedbackText, isLocked, NOTHING_PICKED, pick, pickClip, readDocumentSelection, type PickState } from './logic';
import { StatusText } from '../../shared/widgets/status-region';

/** "document-selection": pick the everyday document that answers the question. */
export function DocumentSelectionBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readDocumentSelection(block), [block]);
  const [state, setState] = useState<PickState>(NOTHING_PICKED);
  const locked = isLocked(state, record.correctIndex);

  const choose = (index: number) => {
    const next = pick(state, index, record.correctIndex);
    if (!next) return;
    setState(next);
    playAudio(pickClip(record, index));
  };

  const card = (index: number) => (
    <DocumentCard
      key={record.documents[index].title}
      doc={record.documents[index]}
      selected={state.selected === index}
      revealed={state.revealed}
      isCorrect={index === record.correctIndex}
      locked={locked}
      onClick={() => choose(index)}
      titleColor={record.titleColor}
      disableHoverPreview={record.disableHoverPreview}
    />
  );
  const indices = record.documents.map((_, i) => i);
  const top = record.row ? indices : indices.slice(0, 2);
  const rest = record.row ? [] : indices.slice(2);
  const right = state.selected !== null && state.selected === record.correctIndex;
  const picked = state.selected !== null ? record.documents[state.selected] : undefined;

  return (
    <div className="flex flex-col gap-4">
      {/* "Reiniciar" goes under the prompt when the prompt's longest word and the button do not fit. */}
      <div className="flex flex-wrap items-center justify-between gap-3">
        <div className="max-w-full flex-1">
          <PromptLine block={block} className="text-base sm:text-lg" />
        </div>
        <button
          type="button"
          aria-label="Reiniciar actividad"
          onClick={() => setState(NOTHING_PICKED)}
          className="ml-auto inline-flex shrink-0 items-center gap-1 rounded-xl bg-blk-surface-raised px-3 py-1 text-xs font-bold text-gray-600 hover:bg-blk-line"
        >
          <RotateCcw size={12} aria-hidden="true" />
          Reiniciar
        </button>
      </div>
      <div
        data-grid="top"
        // Two side by side, or one under the other where half the block is narrower than ten letters.
        className={'grid items-stretch gap-3 ' + (record.row ? 'grid-cols-1 sm:grid-cols-3' : record.topGridTemplate ? '' : 'grid-cols-[repeat(auto-fit,minmax(min(100%,10em),1fr))]')}
        style={!record.row && record.topGridTemplate ? { gridTemplateColumns: record.topGridTemplate } : undefined}
      >
        {top.map(card)}
      </div>
      {rest.length > 0 && (
        <div data-grid="rest" className="flex flex-col gap-3">
          {rest.map(card)}
        </div>
      )}
      {state.revealed &&
        state.selected !== null &&
        (right && record.successMessage ? (
          <SuccessBanner title="¡Muy bien!" message={record.successMessage} />
        ) : (
          <StatusText
            as="div"
            fallbackRole="alert"
            text={feedbackText(picked, right)}
            className={
              'rounded-xl p-3 text-center text-sm font-semibold ' +
              (right ? 'bg-success-light text-success-dark' : 'border border-blk-amber-200 bg-blk-amber-50 text-blk-amber-800')
            }
          />
        ))}
    </div>
  );
}
