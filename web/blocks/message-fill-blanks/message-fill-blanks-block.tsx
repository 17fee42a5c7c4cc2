import { useCallback, useId, useMemo, useRef, useState } from 'react';
import { Check } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio, playAudioSequence } from '../../shared/audio/audio-manager';
import { VOICE_CHECK_RED_LETTERS, VOICE_FILL_ALL_BOXES } from '../../shared/widgets/audio-paths';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { HeaderWithReset } from '../shared/looks';
import { PromptLine } from '../shared/prompt-line';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import {
  checkCard,
  EMPTY_NOTICE,
  EMPTY_NOTICE_MS,
  freshValues,
  lastCharacter,
  readMessageFillBlanks,
  SUCCESS_NOTICE,
  WRONG_MARKS_MS,
  wrongCheckClips,
  wrongCheckNotice,
  type Notice,
} from './logic';
import { MessageBlanksCard } from './message-blanks-card';
import { focusLater } from '../shared/focus-later';
import { AFTER_LETTER } from '../shared/moving-on';
import { StatusText } from '../../shared/widgets/status-region';

const NOTICE_LOOKS = {
  empty: 'text-blk-blue-800 bg-blk-blue-50',
  error: 'text-blk-amber-800 bg-blk-amber-50',
  success: 'text-blk-right-strong bg-blk-right-soft',
} as const;
const NO_MARKS: ReadonlySet<number> = new Set();

export function MessageFillBlanksBlock({ block }: { block: ContentBlock }) {
  const record = useMemo(() => readMessageFillBlanks(block), [block]);
  const { cards } = record;
  const [values, setValues] = useState(() => freshValues(cards));
  const [solved, setSolved] = useState<ReadonlySet<number>>(() => new Set());
  // The blanks a card's last check found wrong: red and shaking, locked, while `held`; then
  // wiped, and still marked red with an ✕ until the child writes in them again.
  const [wrongMarks, setWrongMarks] = useState<Record<number, ReadonlySet<number>>>({});
  const [held, setHeld] = useState<ReadonlySet<number>>(() => new Set());
  const [notices, setNotices] = useState<Record<number, Notice>>({});
  const fields = useRef(new Map<string, HTMLInputElement>());
  // A newer check or a reset makes a card's pending timers stale.
  const rounds = useRef<Record<number, number>>({});
  const timers = useOneShotTimers();
  const noticeBase = useId();
  const noticeId = (card: number) => `${noticeBase}notice-${card}`;

  const register = useCallback((card: number, blank: number, field: HTMLInputElement | null) => {
    const key = `${card}:${blank}`;
    if (field) fields.current.set(key, field);
    else fields.current.delete(key);
  }, []);
  const focusFieldLater = (card: number, blank: number, why?: string) =>
    focusLater(() => {
      const field = fields.current.get(`${card}:${blank}`);
      return field && !field.disabled ? field : null;
    }, why);

  const change = (card: number, blank: number, raw: string) => {
    if (solved.has(card)) return;
    const value = lastCharacter(raw);
    setValues((all) => all.map((row, c) => (c === card ? row.map((v, k) => (k === blank ? value : v)) : row)));
    setWrongMarks((all) => (all[card]?.has(blank) ? { ...all, [card]: new Set([...all[card]].filter((k) => k !== blank)) } : all));
    if (value !== '' && blank + 1 < cards[card].expected.length) focusFieldLater(card, blank + 1, AFTER_LETTER);
  };

  const setNotice = (card: number, notice: Notice | null) =>
    setNotices((all) => {
      const next = { ...all };
      if (notice) next[card] = notice;
      else delete next[card];
      return next;
    });

  const check = (card: number) => {
    if (solved.has(card)) return;
    const round = (rounds.current[card] ?? 0) + 1;
    rounds.current[card] = round;
    const current = () => rounds.current[card] === round;
    const outcome = checkCard(cards[card], values[card]);
    if (outcome.kind === 'empty') {
      setNotice(card, { text: EMPTY_NOTICE, kind: 'empty' });
      playAudio(VOICE_FILL_ALL_BOXES);
      focusFieldLater(card, outcome.firstEmpty);
      timers.later(EMPTY_NOTICE_MS, () => current() && setNotice(card, null));
      return;
    }
    if (outcome.kind === 'right') {
      const nowSolved = new Set(solved).add(card);
      setSolved(nowSolved);
      setWrongMarks((all) => ({ ...all, [card]: NO_MARKS }));
      setHeld((now) => new Set([...now].filter((c) => c !== card)));
      setNotice(card, { text: SUCCESS_NOTICE, kind: 'success' });
      const completes = nowSolved.size === cards.length;
      playAudio(completes && record.successMessageAudioSrc ? record.successMessageAudioSrc : FEEDBACK_WELL_DONE);
      return;
    }
    const clips = wrongCheckClips(record, FEEDBACK_TRY_AGAIN, VOICE_CHECK_RED_LETTERS);
    if (clips.length > 1) playAudioSequence(clips);
    else playAudio(clips[0]);
    const wrong = new Set(outcome.wrong);
    setWrongMarks((all) => ({ ...all, [card]: wrong }));
    setHeld((now) => new Set(now).add(card));
    setNotice(card, { text: wrongCheckNotice(wrong.size, record.hint), kind: 'error' });
    timers.later(WRONG_MARKS_MS, () => {
      if (!current()) return;
      setHeld((now) => new Set([...now].filter((c) => c !== card)));
      setValues((all) => all.map((row, c) => (c === card ? row.map((v, k) => (wrong.has(k) ? '' : v)) : row)));
      focusFieldLater(card, outcome.wrong[0]);
    });
  };

  const reset = () => {
    timers.cancelAll();
    rounds.current = {};
    setValues(freshValues(cards));
    setSolved(new Set());
    setWrongMarks({});
    setHeld(new Set());
    setNotices({});
  };

  const done = solved.size === cards.length;
  return (
    <div className="flex flex-col gap-4">
      <HeaderWithReset onReset={reset}>
        <PromptLine block={block} className="text-blk-text-body" />
      </HeaderWithReset>
      <div data-panel className="grid grid-cols-1 gap-4 rounded-2xl bg-blk-pink-50 p-4 sm:grid-cols-2">
        {cards.map((card, c) => {
          const notice = notices[c];
          return (
            <div key={c} className="flex flex-col gap-2">
              <MessageBlanksCard
                card={card}
                index={c}
                values={values[c]}
                onChange={(blank, value) => change(c, blank, value)}
                locked={solved.has(c)}
                wrong={wrongMarks[c] ?? NO_MARKS}
                held={held.has(c)}
                wrongWordsId={noticeId(c)}
                register={register}
              />
              {!solved.has(c) && (
                <button
                  type="button"
                  aria-label="Verificar esta carta"
                  onClick={() => check(c)}
                  className="inline-flex w-full flex-wrap items-center justify-center gap-1 rounded-lg bg-blk-accent px-3 py-2 text-sm font-bold text-white hover:bg-blk-blue-700"
                >
                  <Check size={14} aria-hidden="true" />
                  <span className="max-w-full">Verificar</span>
                </button>
              )}
              {notice && (
                <StatusText
                  id={noticeId(c)}
                  fallbackRole="alert"
                  text={notice.text}
                  // Each check sets a notice of its own: the same words again are said again.
                  round={notice}
                  data-notice={notice.kind}
                  className={`rounded-lg px-3 py-2 text-center text-sm font-bold ${NOTICE_LOOKS[notice.kind]}`}
                />
              )}
            </div>
          );
        })}
      </div>
      {done && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
    </div>
  );
}
