import { useMemo, useRef, useState } from 'react';
import { Check } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio, playAudioSequence } from '../../shared/audio/audio-manager';
import { VOICE_CHECK_RED_FIELDS } from '../../shared/widgets/audio-paths';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { answerClip, FEEDBACK_TRY_AGAIN } from '../shared/feedback';
import { HeaderWithReset } from '../shared/looks';
import { PromptLine } from '../shared/prompt-line';
import { useOneShotTimers } from '../shared/use-one-shot-timers';
import { MailboxLetterCard, type RegisterField } from './mailbox-letter';
import { blankMaxLength, checkLetter, emptyValues, nextBlank, readLetters, WHOLE_LINE, type WrongMarks } from './logic';
import { focusLater } from '../shared/focus-later';
import { AFTER_FULL_BLANK } from '../shared/moving-on';
import { StatusText } from '../../shared/widgets/status-region';

const WRONG_MS = 600;
const NOTICE_MS = 2000;
const NEAR_MISS = '¡Casi! Te faltó la tilde. Recuerda los acentos.';

type NoticeKind = 'empty' | 'success' | 'error';
interface Notice {
  text: string;
  kind: NoticeKind;
  id: number;
}

const NOTICE_LOOKS: Record<NoticeKind, string> = {
  empty: 'text-blk-blue-800 bg-blk-blue-50',
  error: 'text-blk-amber-800 bg-blk-amber-50',
  success: 'text-blk-right-strong bg-blk-right-soft',
};

const fieldKey = (letter: number, line: number, blank: number) => `${letter}:${line}:${blank}`;

/** Friendship letters with gaps; each letter is checked on its own. */
export function FriendshipMailboxBlock({ block }: { block: ContentBlock }) {
  const letters = useMemo(() => readLetters(block), [block]);
  const [values, setValues] = useState(() => emptyValues(letters));
  const [solved, setSolved] = useState<ReadonlySet<number>>(() => new Set());
  const [wrong, setWrong] = useState<ReadonlyMap<number, WrongMarks>>(() => new Map());
  const [notices, setNotices] = useState<ReadonlyMap<number, Notice>>(() => new Map());
  const fields = useRef(new Map<string, HTMLInputElement>());
  const noticeIds = useRef(0);
  const timers = useOneShotTimers();
  const hint = typeof block.hint === 'string' && block.hint !== '' ? block.hint : undefined;
  const hintAudio = typeof block.hintAudioSrc === 'string' && block.hintAudioSrc !== '' ? block.hintAudioSrc : undefined;
  const done = letters.every((_l, k) => solved.has(k));

  const register: RegisterField = (letter, line, blank, field) => {
    const key = fieldKey(letter, line, blank);
    if (field) fields.current.set(key, field);
    else fields.current.delete(key);
  };
  const focusFieldLater = (letter: number, line: number, blank: number, why?: string) =>
    focusLater(() => fields.current.get(fieldKey(letter, line, blank)), why);

  const showNotice = (letter: number, text: string, kind: NoticeKind, clearAfter: boolean) => {
    const id = ++noticeIds.current;
    setNotices((n) => new Map(n).set(letter, { text, kind, id }));
    if (!clearAfter) return;
    timers.later(NOTICE_MS, () =>
      setNotices((n) => {
        if (n.get(letter)?.id !== id) return n;
        const next = new Map(n);
        next.delete(letter);
        return next;
      }),
    );
  };

  const change = (letter: number, line: number, blank: number, text: string) => {
    if (solved.has(letter)) return;
    setValues((v) => v.map((l, a) => (a !== letter ? l : l.map((ln, b) => (b !== line ? ln : ln.map((t, c) => (c === blank ? text : t)))))));
    const record = letters[letter].lines[line];
    const max = blankMaxLength(record, blank);
    if (record.template === WHOLE_LINE || max === undefined || text.length < max) return;
    const enabled = (i: number, b: number) => !(wrong.get(letter)?.get(i)?.has(b) ?? false);
    const next = nextBlank(letters[letter], line, blank, enabled);
    if (next) focusFieldLater(letter, next.line, next.blank, AFTER_FULL_BLANK);
  };

  const check = (letter: number) => {
    const result = checkLetter(letters[letter], values[letter]);
    if (result.kind === 'invalid') return;
    if (result.kind === 'empty') {
      showNotice(letter, 'Completa todos los espacios.', 'empty', true);
      focusFieldLater(letter, result.first.line, result.first.blank);
      return;
    }
    if (result.kind === 'right') {
      const completes = letters.every((_l, k) => k === letter || solved.has(k));
      setSolved(new Set(solved).add(letter));
      showNotice(letter, '¡Correcto!', 'success', false);
      playAudio(answerClip(block, true, completes));
      return;
    }
    const { marks, nearMiss } = result;
    setWrong((w) => new Map(w).set(letter, marks));
    showNotice(letter, nearMiss ? NEAR_MISS : (hint ?? 'Revisa los campos en rojo.'), 'error', true);
    if (!hint && !hintAudio) playAudio(VOICE_CHECK_RED_FIELDS);
    else if (!nearMiss && hintAudio) playAudioSequence([FEEDBACK_TRY_AGAIN, hintAudio]);
    else playAudio(FEEDBACK_TRY_AGAIN);
    timers.later(WRONG_MS, () => {
      setWrong((w) => {
        const next = new Map(w);
        next.delete(letter);
        return next;
      });
      setValues((v) =>
        v.map((l, a) => (a !== letter ? l : l.map((ln, i) => ln.map((t, b) => (marks.get(i)?.has(b) ? '' : t))))),
      );
      const firstLine = Math.min(...marks.keys());
      focusFieldLater(letter, firstLine, Math.min(...(marks.get(firstLine) as Set<number>)));
    });
  };

  const reset = () => {
    timers.cancelAll();
    setValues(emptyValues(letters));
    setSolved(new Set());
    setWrong(new Map());
    setNotices(new Map());
  };

  return (
    <div className="flex flex-col gap-6">
      <HeaderWithReset onReset={reset}>
        <PromptLine block={block} className="text-blk-text-body" />
      </HeaderWithReset>
      {letters.map((letter, k) => {
        const notice = notices.get(k);
        const locked = solved.has(k);
        return (
          <div key={k} className="flex flex-col gap-2">
            <MailboxLetterCard
              letter={letter}
              index={k}
              values={values[k] ?? []}
              onChange={(line, blank, text) => change(k, line, blank, text)}
              locked={locked}
              wrongMarks={wrong.get(k)}
              register={register}
            />
            {!locked && (
              <button
                type="button"
                aria-label="Verificar este mensaje"
                onClick={() => check(k)}
                className="flex w-full items-center justify-center gap-2 rounded-lg bg-blk-accent py-2 text-sm font-bold text-white hover:bg-blk-blue-800"
              >
                <Check size={14} aria-hidden="true" />
                Verificar
              </button>
            )}
            {notice && (
              <StatusText
                as="div"
                fallbackRole="alert"
                text={notice.text}
                round={notice.id}
                data-notice={notice.kind}
                className={`rounded-lg px-3 py-2 text-center text-sm font-bold ${NOTICE_LOOKS[notice.kind]}`}
              />
            )}
          </div>
        );
      })}
      {done && (
        <SuccessBanner
          title="¡Muy bien!"
          message={typeof block.successMessage === 'string' && block.successMessage !== '' ? block.successMessage : '¡Correcto! Completaste todos los mensajes.'}
        />
      )}
    </div>
  );
}
