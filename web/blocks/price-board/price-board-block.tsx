import { answerName } from '../shared/field-names';
import { useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { feedbackClip, toldWrong } from '../shared/math-frame/logic';
import { JUDGED_FIELD_LOOKS, MathSuccessLine, useFieldTryAgain, useSuccessClip } from '../shared/math-frame/math-frame';
import { CURRENCY_SIGN } from '../money-amount/logic';
import {
  DEFAULT_BOARD_TITLE, judgeBoardAnswer, placesItems, readPriceBoard, tagPosition, type BoardVerdict, type PriceItem,
} from './logic';
import { BlockHeading } from '../shared/heading-level';
import { WrappingField } from '../shared/wrapping-field';
import { lockedField } from '../shared/locked';
import { HeardPicture } from '../shared/heard-picture';

const FIELD_LOOKS: Record<BoardVerdict, string> = {
  none: JUDGED_FIELD_LOOKS.neutral,
  right: JUDGED_FIELD_LOOKS.right,
  wrong: `${JUDGED_FIELD_LOOKS.wrong} text-error-dark`,
};

/** "price-board": a price list on a chalkboard and money problems typed under it. */
export function PriceBoardBlock({ block }: { block: ContentBlock }) {
  const record = readPriceBoard(block);
  const [answers, setAnswers] = useState<string[]>(() => record.problems.map(() => ''));
  const [verdicts, setVerdicts] = useState<BoardVerdict[]>(() => record.problems.map(() => 'none'));
  const solved = record.problems.every((_, i) => verdicts[i] === 'right');
  useSuccessClip(solved, record.successMessageAudioSrc);
  const tryAgain = useFieldTryAgain();

  const answer = (index: number, value: string) => {
    const judged = judgeBoardAnswer(record.problems[index], value);
    setAnswers((a) => a.map((old, i) => (i === index ? value : old)));
    setVerdicts((v) => v.map((old, i) => (i === index ? judged.verdict : old)));
    if (judged.clip) playAudio(feedbackClip(judged.verdict === 'right'));
    tryAgain.changed(index, toldWrong(judged.verdict, value), judged.whole);
  };

  const placed = placesItems(record.items);

  // With large letters in a narrow column the priced items stand one under the other, whole,
  // instead of over the picture (or two a row), where their texts ran out of the board.
  return (
    <div className="@container flex flex-col gap-4">
      <div className="relative mx-auto w-full max-w-[42rem] overflow-hidden rounded-2xl border-[6px] border-blk-amber-700 bg-blk-emerald-900 p-4 shadow-lg">
        {record.boardImageSrc !== undefined && (
          <HeardPicture
            src={record.boardImageSrc}
            alt={record.boardTitle ?? 'Pizarra'}
            width={800}
            height={500}
            holderClassName="pointer-events-none absolute left-0 top-0 w-full"
            className="h-auto w-full opacity-10"
          />
        )}
        <BlockHeading className="relative mb-3 text-center text-lg font-bold italic text-blk-amber-100 sm:text-xl">
          {record.boardTitle ?? DEFAULT_BOARD_TITLE}
        </BlockHeading>
        {placed ? (
          <div className="relative aspect-[3/2] w-full @max-[12em]:flex @max-[12em]:aspect-auto @max-[12em]:flex-col @max-[12em]:gap-2" data-testid="price-picture-area">
            {record.items.map((item, i) => (
              <div
                key={i}
                className="absolute -translate-x-1/2 -translate-y-1/2 @max-[12em]:static @max-[12em]:translate-x-0 @max-[12em]:translate-y-0"
                style={tagPosition(item)}
              >
                <PriceTag item={item} />
              </div>
            ))}
          </div>
        ) : (
          <div className="relative grid grid-cols-2 gap-2 @max-[12em]:grid-cols-1 sm:grid-cols-3">
            {record.items.map((item, i) => (
              <PriceTag key={i} item={item} />
            ))}
          </div>
        )}
      </div>
      <div className="flex flex-col gap-3">
        {record.problems.map((problem, i) => (
          <div key={i} className="flex flex-col gap-2">
            <p className="text-sm text-gray-800 sm:text-base">
              {problem.label !== undefined && (
                <span className="mr-2 inline-flex h-7 w-7 items-center justify-center rounded-full bg-primary-600 text-xs font-bold text-white">
                  {problem.label}
                </span>
              )}
              {problem.statement}
            </p>
            <WrappingField
              placeholder="Tu respuesta"
              name={answerName(problem.statement, i)}
              autoComplete="off"
              value={answers[i]}
              aria-invalid={verdicts[i] === 'wrong'}
              aria-describedby={tryAgain.describedBy(i)}
              {...lockedField(verdicts[i] === 'right')}
              onValueChange={(text) => answer(i, text)}
              onBlur={() => tryAgain.left(i, toldWrong(verdicts[i], answers[i]))}
              className={`rounded-lg px-3 py-2 ${FIELD_LOOKS[verdicts[i]]}`}
            />
            {tryAgain.line(i)}
          </div>
        ))}
      </div>
      {solved && <MathSuccessLine message={record.successMessage} />}
    </div>
  );
}

/** One priced item of the board: picture, then "label VL$price". */
export function PriceTag({ item }: { item: PriceItem }) {
  return (
    // The picture goes above the text when the text's longest word would not fit beside it.
    <div className="flex flex-wrap items-center gap-2 rounded-md bg-white/95 px-2 py-1 shadow-sm">
      {item.imageSrc !== undefined && (
        <HeardPicture src={item.imageSrc} alt={item.label} holderClassName="h-9 w-9 shrink-0" className="h-full w-full object-contain" />
      )}
      <span className="max-w-full text-xs font-semibold text-gray-800 sm:text-sm">
        {item.label} {CURRENCY_SIGN}
        {item.price}
      </span>
    </div>
  );
}
