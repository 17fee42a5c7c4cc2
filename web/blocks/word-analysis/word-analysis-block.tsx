import { useMemo, useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { isNarrationPlaying, playAudio } from '../../shared/audio/audio-manager';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { StatusText } from '../../shared/widgets/status-region';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { NumberAnswerLine, QuestionAudioButton, WordAnswerLine, YesNoAnswer } from './answer-lines';
import {
  allMarkedRight,
  checkAnswers,
  checkVerdict,
  digitsOnly,
  DIGITS_ONLY_NOTE,
  hasExpectedAnswers,
  lineKey,
  readWordAnalysis,
  usedWords,
  type AnalysisQuestion,
  type LineMark,
  type Side,
} from './logic';

/** A line's name: its question, numbered when it has several lines, and its card when the block has several. */
function lineName(item: AnalysisQuestion, line: number, card?: number): string {
  const question = item.prompt.replace(/\s+/g, ' ').trim();
  const answer = item.lineCount > 1 ? `Respuesta ${line + 1}` : 'Respuesta';
  return `${question === '' ? answer : `${answer} a: ${question}`}${card === undefined ? '' : `, tarjeta ${card + 1}`}`;
}

function WordChip({ word, used, clip, onPlay }: { word: string; used: boolean; clip: boolean; onPlay: () => void }) {
  return (
    <button
      type="button"
      draggable
      aria-label={clip ? `Escuchar ${word}` : word}
      onClick={onPlay}
      onDragStart={(event) => {
        event.dataTransfer.setData('text/plain', word);
        event.dataTransfer.effectAllowed = 'copy';
      }}
      className={
        'cursor-grab rounded-full border-2 px-4 py-1.5 text-base font-semibold transition-transform active:scale-95 active:cursor-grabbing sm:text-lg ' +
        (used ? 'border-blk-right bg-blk-emerald-700 text-white shadow-sm' : 'border-blk-info text-blk-accent hover:bg-blk-blue-50')
      }
    >
      {word}
    </button>
  );
}

/** "word-analysis": questions about bank words, answered by typing, dragging or choosing, checked together. */
export function WordAnalysisBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readWordAnalysis(block), [block]);
  const { cards, words, wordAudio } = record;
  const [values, setValues] = useState<Map<string, string>>(() => new Map());
  const [marks, setMarks] = useState<Map<string, LineMark>>(() => new Map());
  const [checked, setChecked] = useState(false);
  // The words of a check that was not all right, until the child's next move: each check says them.
  const [verdict, setVerdict] = useState<{ text: string; round: number } | null>(null);
  // The number line whose last key was not a figure, which it did not keep.
  const [lettersAt, setLettersAt] = useState<string | null>(null);

  const checkable = hasExpectedAnswers(cards);
  const used = usedWords(words, cards, values);
  const complete = checked && checkable && allMarkedRight(cards, marks);

  const change = (key: string, value: string) => {
    setVerdict(null);
    setLettersAt(null);
    setValues((now) => new Map(now).set(key, value));
    setMarks((now) => {
      if (!now.has(key)) return now;
      const next = new Map(now);
      next.delete(key);
      return next;
    });
    setChecked(false);
  };

  const verify = () => {
    const result = checkAnswers(cards, values);
    setMarks(result.marks);
    setChecked(result.anyFilled);
    setLettersAt(null);
    const right = result.anyFilled && result.allRight;
    setVerdict((now) => (right ? null : { text: checkVerdict(result.marks, result.anyFilled), round: (now?.round ?? 0) + 1 }));
    if (result.anyFilled) playAudio(result.allRight ? FEEDBACK_WELL_DONE : FEEDBACK_TRY_AGAIN);
  };

  /** A number line keeps only figures; typed letters are said to be left out, not silently dropped. */
  const changeNumber = (key: string, typed: string) => {
    const digits = digitsOnly(typed);
    change(key, digits);
    if (digits !== typed) setLettersAt(key);
  };

  const clear = () => {
    setValues(new Map());
    setMarks(new Map());
    setChecked(false);
    setVerdict(null);
    setLettersAt(null);
  };

  const playWord = (word: string) => {
    const src = wordAudio[word];
    if (src && !isNarrationPlaying()) playAudio(src);
  };

  const question = (c: number, side: Side, q: number, item: AnalysisQuestion) => (
    <div key={q} className="flex flex-col gap-1.5">
      <div className="flex items-center gap-2">
        <span className="text-sm font-semibold text-blk-text sm:text-base">{item.prompt}</span>
        {item.audioSrc && <QuestionAudioButton prompt={item.prompt} onPlay={() => playAudio(item.audioSrc!)} />}
      </div>
      {Array.from({ length: item.lineCount }, (_, line) => {
        const key = lineKey(c, side, q, line);
        const props = { value: values.get(key) ?? '', mark: marks.get(key) };
        if (item.expectedType === 'yesno') return <YesNoAnswer key={line} {...props} onChange={(v) => change(key, v)} />;
        const name = lineName(item, line, cards.length > 1 ? c : undefined);
        if (item.expectedType === 'number') {
          return (
            <NumberAnswerLine key={line} name={name} {...props} onChange={(v) => changeNumber(key, v)} note={lettersAt === key ? DIGITS_ONLY_NOTE : undefined} />
          );
        }
        return <WordAnswerLine key={line} name={name} {...props} onChange={(v) => change(key, v)} />;
      })}
    </div>
  );

  return (
    <div className="flex flex-col gap-4">
      <div className="flex flex-wrap justify-center gap-3">
        {words.map((word) => (
          <WordChip key={word} word={word} used={used.has(word)} clip={wordAudio[word] !== undefined} onPlay={() => playWord(word)} />
        ))}
      </div>
      {cards.map((card, c) => (
        <div key={c} className="grid grid-cols-1 gap-4 rounded-xl border-2 border-blk-blue-200 bg-white p-4 sm:grid-cols-2 sm:gap-6">
          <div className="flex flex-col gap-3">{card.leftQuestions.map((item, q) => question(c, 'left', q, item))}</div>
          <div className="flex flex-col gap-3">{card.rightQuestions.map((item, q) => question(c, 'right', q, item))}</div>
        </div>
      ))}
      {checkable && (
        <div className="flex justify-center gap-3">
          <button
            type="button"
            onClick={verify}
            className="rounded-xl bg-blk-emerald-700 px-6 py-2 text-sm font-semibold text-white hover:opacity-90"
          >
            Verificar
          </button>
          {(values.size > 0 || marks.size > 0) && (
            <button
              type="button"
              onClick={clear}
              className="rounded-xl border border-blk-border px-6 py-2 text-sm text-blk-text-soft hover:bg-blk-surface-sunken"
            >
              Limpiar
            </button>
          )}
        </div>
      )}
      {verdict && (
        <StatusText
          text={verdict.text}
          round={verdict.round}
          data-verdict="wrong"
          className="text-center font-bold text-blk-wrong-strong"
        />
      )}
      {complete && <SuccessBanner title="¡Muy bien!" message="¡Completaste todas las preguntas correctamente!" />}
    </div>
  );
}
