import { useCallback, useId, useMemo, useRef, useState } from 'react';
import { ArrowLeft, Camera, Check, EllipsisVertical, Mic, Paperclip, Phone, Smile, Video } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { HeaderWithReset, HintBox } from '../shared/looks';
import { PromptLine } from '../shared/prompt-line';
import { useHintClip } from '../shared/use-hint-clip';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { ChatMessageBubble } from './chat-message-bubble';
import {
  canCheck,
  checkMessages,
  firstWrong,
  freshValues,
  lastCharacter,
  nextBlank,
  readChatPunctuation,
  WRONG_MARKS_MS,
  type BlankRef,
} from './logic';
import { focusLater } from '../shared/focus-later';
import { AFTER_MARK } from '../shared/moving-on';
import { WHEN_DISABLED } from '../shared/disabled-look';
import { lockedButton } from '../shared/locked';
import { withoutGap } from '../label-fill-blanks/logic';

const NO_MARKS: readonly number[] = [];

export function ChatPunctuationBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readChatPunctuation(block), [block]);
  const { messages } = record;
  const [values, setValues] = useState(() => freshValues(messages));
  const [solved, setSolved] = useState<ReadonlySet<number>>(() => new Set());
  // Wrong signs stay, red and marked, until the child changes them, so the hint's "marcados
  // en rojo" is true; right after a check they shake and are locked for a moment (`shaking`).
  const [wrongMarks, setWrongMarks] = useState<ReadonlyMap<number, readonly number[]>>(() => new Map());
  const [shaking, setShaking] = useState(false);
  const [verified, setVerified] = useState(false);
  // Each check says its hint, the same words again included.
  const [checks, setChecks] = useState(0);
  const [pickerBlank, setPickerBlank] = useState<BlankRef | null>(null);
  const fields = useRef(new Map<string, HTMLInputElement>());
  const timers = useOneShotTimers();
  const hintId = `${useId()}chat-hint`;

  const allSolved = solved.size === messages.length;
  const hintShown = verified && !allSolved;
  useHintClip(hintShown, record.hintAudioSrc);

  const register = useCallback((m: number, k: number, field: HTMLInputElement | null) => {
    if (field) fields.current.set(`${m}:${k}`, field);
    else fields.current.delete(`${m}:${k}`);
  }, []);
  const fieldAt = (m: number, k: number) => fields.current.get(`${m}:${k}`);
  const enabled = (m: number, k: number) => {
    const field = fieldAt(m, k);
    return field !== undefined && !field.readOnly;
  };
  const counts = messages.map((m) => m.pieces.length - 1);
  /** Moves the focus on after blank k of message m; `orBack` keeps it on that blank when none follows. */
  const focusNextLater = (m: number, k: number, orBack: boolean) =>
    focusLater(() => {
      const next = nextBlank(counts, enabled, m, k);
      if (next) return fieldAt(next.message, next.blank);
      return orBack ? fieldAt(m, k) : null;
    }, AFTER_MARK);

  const setValue = (m: number, k: number, value: string) => {
    setValues((all) => all.map((row, i) => (i === m ? row.map((v, j) => (j === k ? value : v)) : row)));
    setWrongMarks((now) => withoutGap(now, m, k));
  };

  const change = (m: number, k: number, raw: string) => {
    if (solved.has(m)) return;
    const value = lastCharacter(raw);
    setValue(m, k, value);
    if (value !== '') focusNextLater(m, k, false);
  };

  const mark = (value: string) => {
    if (!pickerBlank || solved.has(pickerBlank.message)) return;
    setValue(pickerBlank.message, pickerBlank.blank, value);
    focusNextLater(pickerBlank.message, pickerBlank.blank, true);
  };

  const check = () => {
    const result = checkMessages(messages, values, solved);
    setSolved(result.solved);
    setVerified(true);
    setChecks((n) => n + 1);
    if (result.wrong.size === 0) {
      playAudio(record.successMessageAudioSrc ?? FEEDBACK_WELL_DONE);
      return;
    }
    playAudio(FEEDBACK_TRY_AGAIN);
    setWrongMarks(new Map([...result.wrong].map(([m, blanks]) => [m, [...blanks].sort((a, b) => a - b)])));
    setShaking(true);
    timers.later(WRONG_MARKS_MS, () => {
      setShaking(false);
      const first = firstWrong(result.wrong);
      if (first) focusLater(() => fieldAt(first.message, first.blank));
    });
  };

  const reset = () => {
    timers.cancelAll();
    setValues(freshValues(messages));
    setSolved(new Set());
    setWrongMarks(new Map());
    setShaking(false);
    setVerified(false);
  };

  const ready = canCheck(values, solved);
  return (
    <div className="flex flex-col gap-4">
      <HeaderWithReset onReset={reset}>
        {block.prompt ? (
          <PromptLine block={block} className="text-base leading-snug text-gray-700 sm:text-lg" />
        ) : (
          <p className="text-base font-semibold leading-snug text-gray-700 sm:text-lg" />
        )}
      </HeaderWithReset>
      <div className="mx-auto w-full max-w-sm rounded-[32px] bg-gray-900 p-2 shadow-2xl">
        <div className="mx-auto my-1 h-1.5 w-20 rounded-full bg-gray-700" />
        <div className="overflow-hidden rounded-2xl bg-blk-chat-wall">
          {/* Large letters put the bar's icons on a second line rather than break the contact's name. */}
          <div className="flex flex-wrap items-center gap-2 bg-blk-chat-bar px-3 py-2.5 text-white">
            <ArrowLeft size={18} aria-hidden="true" />
            <span aria-hidden="true" className="flex h-8 w-8 items-center justify-center rounded-full bg-gray-400 text-sm text-white">👤</span>
            <span className="max-w-full flex-1 text-sm font-semibold">{record.contactName}</span>
            <Video size={16} aria-hidden="true" />
            <Phone size={16} aria-hidden="true" />
            <EllipsisVertical size={16} aria-hidden="true" />
          </div>
          <div data-chat className="flex min-h-[280px] flex-col gap-3 p-3">
            {messages.map((message, m) => (
              <ChatMessageBubble
                key={m}
                message={message}
                index={m}
                values={values[m]}
                onChange={(k, v) => change(m, k, v)}
                locked={solved.has(m)}
                wrong={wrongMarks.get(m) ?? NO_MARKS}
                shaking={shaking}
                wrongWordsId={hintId}
                register={register}
                onFocusBlank={(mm, k) => setPickerBlank({ message: mm, blank: k })}
                pickerBlank={pickerBlank}
                onMark={mark}
              />
            ))}
          </div>
          <div className="flex items-center gap-2 bg-blk-gray-150 px-3 py-2 text-gray-600">
            <Smile size={20} aria-hidden="true" />
            <span className="h-8 flex-1 rounded-full bg-white" />
            <Paperclip size={18} aria-hidden="true" />
            <Camera size={18} aria-hidden="true" />
            <span className="flex h-8 w-8 items-center justify-center rounded-full bg-blk-chat-bar text-white">
              <Mic size={14} aria-hidden="true" />
            </span>
          </div>
        </div>
        <div className="mx-auto my-2 h-10 w-10 rounded-full bg-gray-700" />
      </div>
      {!allSolved && (
        <button
          type="button"
          aria-label="Verificar respuestas"
          {...lockedButton(!ready, check)}
          // The deeper blue: white on the lighter one read 3.68:1, shown once wrong signs stay filled in after a check.
          className={`flex w-full items-center justify-center gap-2 rounded-xl bg-blk-accent py-3 font-semibold text-white not-aria-disabled:hover:bg-blk-blue-800 ${WHEN_DISABLED}`}
        >
          <Check size={18} aria-hidden="true" />
          Verificar
        </button>
      )}
      {verified && allSolved && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
      {hintShown && <HintBox text={record.hint} round={checks} id={hintId} />}
    </div>
  );
}
