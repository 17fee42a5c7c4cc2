import { useMemo, useState } from 'react';
import { Send } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { fieldRoom } from '../shared/field-room';
import { FADE_IN_UP } from '../shared/looks';
import { PromptLine } from '../shared/prompt-line';
import { AwaitingReviewNote } from '../shared/review-note';
import { WrappingField } from '../shared/wrapping-field';
import { emptyCardValues, isReadyToHandIn, readCard, type CardValues } from './logic';
import { NamedField } from '../shared/named-field';
import { missingWordName, withGaps } from '../shared/field-names';

// A field is never wider than the card (a size container), whatever its letters.
const FIELD = 'max-w-[100cqw] border-0 border-b-2 border-blk-border-strong bg-transparent placeholder:text-sm placeholder:text-blk-text-soft focus:border-blk-right';
/** Letters a field holds before anything is typed: enough for its placeholder, drawn a size smaller. */
const roomFor = (placeholder: string | undefined, least: number) => Math.max(least, Math.ceil(Array.from(placeholder ?? '').length * 0.875));
const TEXT = 'text-base sm:text-lg font-medium text-blk-text';

/** A message card the child writes; handing it in only changes what the block shows. */
export function MessageCardWritingBlock({ block }: { block: ContentBlock }) {
  const card = useMemo(() => readCard(block), [block]);
  const [values, setValues] = useState<CardValues>(() => emptyCardValues(card));
  const [handedIn, setHandedIn] = useState(false);
  const ready = isReadyToHandIn(card, values);
  const recipientPlaceholder = typeof block.recipientPlaceholder === 'string' ? block.recipientPlaceholder : undefined;
  const setBody = (line: number, field: number, text: string) =>
    setValues((v) => ({ ...v, body: v.body.map((l, i) => (i !== line ? l : l.map((t, k) => (k === field ? text : t)))) }));

  return (
    <div className="flex flex-col gap-4">
      <PromptLine block={block} className="text-blk-text-body" />
      <div className={`@container flex flex-col gap-5 rounded-2xl border-2 border-blk-pink-200 bg-blk-amber-50/50 p-5 sm:p-8 ${TEXT}`}>
        {card.staticDate !== undefined ? (
          <p className="text-right font-bold">{card.staticDate}</p>
        ) : (
          <div className="flex flex-wrap gap-x-1 gap-y-2">
            {card.dateFields.map((d, k) => (
              <span key={k} className="inline-flex items-baseline gap-1">
                {d.label && <span>{d.label}</span>}
                <NamedField
                  type="text"
                  value={values.date[k] ?? ''}
                  placeholder={d.placeholder}
                  name={d.placeholder || d.label || `Parte ${k + 1} de la fecha`}
                  onChange={(e) => {
                    const text = e.target.value;
                    setValues((v) => ({ ...v, date: v.date.map((t, j) => (j === k ? text : t)) }));
                  }}
                  style={fieldRoom(values.date[k] ?? '', { least: roomFor(d.placeholder, 3) })}
                  className={`answer-field w-20 text-center sm:w-24 ${FIELD}`}
                />
              </span>
            ))}
          </div>
        )}
        <div>
          <WrappingField
            inline
            value={values.recipient}
            placeholder={recipientPlaceholder}
            name="Destinatario"
            onValueChange={(text) => setValues((v) => ({ ...v, recipient: text }))}
            boxStyle={fieldRoom(values.recipient, { least: roomFor(recipientPlaceholder, 8) })}
            boxClassName="answer-field w-48 max-w-[100cqw] sm:w-64"
            className={`text-left ${FIELD}`}
          />
          <span>:</span>
        </div>
        {card.bodyLines.map((line, i) => {
          if (line.kind === 'whole') {
            // A line of the child's own grows down, not past the card, as the words come.
            return (
              <WrappingField
                key={i}
                value={values.body[i]?.[0] ?? ''}
                name={`Línea ${i + 1} del mensaje`}
                onValueChange={(text) => setBody(i, 0, text)}
                boxClassName="w-full"
                className={`py-1 ${FIELD}`}
              />
            );
          }
          if (line.kind === 'printed') return <p key={i}>{line.text}</p>;
          return (
            <div key={i} className="flex flex-wrap items-baseline gap-1">
              {line.pieces.map((piece, k) => (
                // A field goes under the words before it when the card has no room for both on a line.
                <span key={k} className="inline-flex max-w-full flex-wrap items-baseline gap-1">
                  {piece !== '' && <span>{piece}</span>}
                  {k < line.pieces.length - 1 && (
                    <NamedField
                      type="text"
                      value={values.body[i]?.[k] ?? ''}
                      name={missingWordName(withGaps(line.pieces), k)}
                      onChange={(e) => setBody(i, k, e.target.value)}
                      style={fieldRoom(values.body[i]?.[k] ?? '', { least: 3 })}
                      className={`answer-field w-16 text-center sm:w-20 ${FIELD}`}
                    />
                  )}
                </span>
              ))}
            </div>
          );
        })}
        {card.signaturePlaceholder !== undefined && (
          <div className="flex justify-end">
            <WrappingField
              value={values.signature}
              placeholder={card.signaturePlaceholder}
              name="Firma"
              onValueChange={(text) => setValues((v) => ({ ...v, signature: text }))}
              boxStyle={fieldRoom(values.signature, { least: roomFor(card.signaturePlaceholder, 6) })}
              boxClassName="answer-field w-40 max-w-[100cqw] sm:w-48"
              className={`text-right font-semibold ${FIELD}`}
            />
          </div>
        )}
        {typeof block.closing === 'string' && block.closing !== '' && <p className="text-center font-semibold">{block.closing}</p>}
      </div>
      {handedIn ? (
        <AwaitingReviewNote onAgain={() => setHandedIn(false)} />
      ) : (
        ready && (
          <div className={`flex justify-center ${FADE_IN_UP}`}>
            <button
              type="button"
              onClick={() => setHandedIn(true)}
              className="inline-flex items-center gap-2 rounded-xl bg-blk-emerald-600 px-5 py-2.5 font-semibold text-white shadow-md hover:shadow-lg hover:brightness-110 active:scale-95"
            >
              <Send size={18} aria-hidden="true" />
              Entregar al maestro
            </button>
          </div>
        )
      )}
    </div>
  );
}
