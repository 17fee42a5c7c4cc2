// "phrase_classification": every phrase of the story gets one of a few labels;
// the answer is judged when the last unlabelled phrase gets its label.
import { useMemo, useState } from 'react';
import { scheduleVerdictFeedback } from '../framework/activity-clips';
import { useStackedForWords } from '../framework/stack-for-words';
import type { BookActivityComponentProps } from '../framework/types';
import { useActivitySignVideo } from '../framework/use-activity-sign-video';
import { ChoiceFrame } from '../single-choice/single-choice-parts';
import { sameId } from '../single-choice/single-choice-logic';
import { ListenButton } from './listen-button';
import {
  type ClassifiablePhrase,
  type PhraseAnswers,
  type PhraseLabel,
  isClassificationWhole,
  isPhraseRight,
  judgeClassification,
  labelButtonLook,
  phraseRowColor,
  readPhraseContent,
  withLabel,
} from './phrase-classification-logic';
import { useRowSoundPlayer } from './row-sound-player';

export type PhraseClassificationActivityProps = Omit<BookActivityComponentProps, 'imageScale'>;

const NO_ANSWERS: PhraseAnswers = new Map();

// A phrase beside its listen button: the row less the button and the gap, and the card's frame.
const phraseRoom = (rows: HTMLElement) => ({
  boxes: [rows],
  room: () => {
    const card = rows.querySelector<HTMLElement>('[data-testid="phrase-card"]');
    const row = card?.parentElement;
    const listen = row?.firstElementChild as HTMLElement | null | undefined;
    if (!card || !row || !listen || row.clientWidth === 0) return undefined;
    const [rowStyle, cardStyle] = [getComputedStyle(row), getComputedStyle(card)];
    const frame = card.offsetWidth - card.clientWidth + parseFloat(cardStyle.paddingLeft) + parseFloat(cardStyle.paddingRight);
    return row.clientWidth - listen.offsetWidth - (parseFloat(rowStyle.columnGap) || 0) - frame;
  },
  words: () => [...rows.querySelectorAll('[data-testid="phrase-card"]')],
});

export function PhraseClassificationActivity(props: PhraseClassificationActivityProps) {
  const { activity, textSize = 20, activityNarrationOn = false, onComplete } = props;
  const { phrases, labels } = useMemo(() => readPhraseContent(activity.content), [activity.content]);
  const [answers, setAnswers] = useState<PhraseAnswers>(NO_ANSWERS);
  const [completed, setCompleted] = useState(false);
  const [showResult, setShowResult] = useState(false);
  const [isCorrect, setIsCorrect] = useState(false);
  const signVideo = useActivitySignVideo(activity.id, activity.interactiveVideos);
  const player = useRowSoundPlayer();

  const reset = () => {
    setAnswers(NO_ANSWERS);
    setCompleted(false);
    setShowResult(false);
    setIsCorrect(false);
  };

  // Reset during render, so a new activity never shows the last one's answer.
  const [shownId, setShownId] = useState(activity.id);
  if (shownId !== activity.id) {
    setShownId(activity.id);
    reset();
  }

  const choose = (phrase: ClassifiablePhrase, label: PhraseLabel) => {
    if (completed) return;
    const next = withLabel(answers, phrase.id, label.id);
    setAnswers(next);
    if (!isClassificationWhole(next, phrases)) return;
    const right = judgeClassification(next, phrases);
    setCompleted(true);
    setIsCorrect(right);
    setShowResult(true);
    onComplete?.(right, next);
    scheduleVerdictFeedback(right, activity, signVideo);
  };

  const sentenceSize = Math.max(textSize - 2, 16);
  const labelSize = Math.max(textSize - 2, 18);
  // Every phrase under its listen button once one of them would break a word beside it.
  const [rowsRef, stacked] = useStackedForWords(phraseRoom, activity.id);

  return (
    <ChoiceFrame props={props} signVideo={signVideo} showResult={showResult} isCorrect={isCorrect} onRetry={reset}>
      <div ref={rowsRef} className="mx-auto flex w-full max-w-[1024px] flex-col gap-3">
        {phrases.map((phrase, index) => {
          const rowColor = phraseRowColor(index);
          const right = isPhraseRight(answers, phrase);
          return (
            // With large letters the labels go under the phrase rather than past the edge; the phrase
            // keeps its listen button (44 px and the gap) beside it.
            <div key={`${activity.id}:${index}`} className="flex flex-wrap items-center gap-3">
              <ListenButton label={`Escuchar: ${phrase.text}`} borderColor={rowColor} onListen={() => player.play(phrase.audio)} />
              <div
                data-testid="phrase-card"
                className={`min-w-0 flex-1 ${stacked ? 'basis-full' : 'basis-[min(16em,calc(100%-56px))]'} rounded-2xl border-4 bg-book-surface px-4 py-3 font-semibold text-book-ink [overflow-wrap:anywhere]`}
                style={{ borderColor: rowColor, fontSize: `${sentenceSize}px` }}
                onMouseEnter={() => {
                  if (activityNarrationOn) player.play(phrase.audio);
                }}
              >
                {phrase.text}
              </div>
              <div role="group" aria-label={`Clasificar: ${phrase.text}`} className="flex max-w-full shrink-0 flex-wrap gap-2">
                {labels.map((label, labelIndex) => {
                  const chosen = sameId(answers.get(phrase.id), label.id);
                  const look = labelButtonLook({ chosen, judged: completed, right, rowColor });
                  return (
                    <button
                      key={labelIndex}
                      type="button"
                      aria-label={`${label.name} para: ${phrase.text}`}
                      aria-pressed={chosen}
                      disabled={completed}
                      onClick={() => choose(phrase, label)}
                      className={`flex min-h-12 min-w-12 items-center justify-center rounded-xl border-4 px-2 font-extrabold transition duration-150 ${
                        !completed && !chosen ? 'cursor-pointer hover:scale-105' : completed ? 'cursor-default' : 'cursor-pointer'
                      }`}
                      style={{ backgroundColor: look.fill, borderColor: look.border, color: look.text, fontSize: `${labelSize}px` }}
                    >
                      {String(label.id)}
                    </button>
                  );
                })}
              </div>
            </div>
          );
        })}
      </div>
    </ChoiceFrame>
  );
}
