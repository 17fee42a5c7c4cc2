// The four cards of the spot-the-differences block.
import { useState, type ReactNode } from 'react';
import { Check, Eye } from 'lucide-react';
import type { WordTimestamp } from '../../data/document-types';
import { AudioButton } from '../../shared/widgets/audio-button';
import { useWordTiming } from '../../shared/widgets/use-word-timing';
import { cardWords, edgeSpaces, firstPieceNumbers, pieceName, segmentKey, type Line, type MessageCardRecord } from './logic';

const DATE_STYLE = 'text-sm sm:text-base text-blk-text-body';
const BODY_STYLE = 'text-base sm:text-lg text-blk-text';
const SIGNATURE_STYLE = `${BODY_STYLE} font-semibold`;
const SHAKE = 'animate-[shake_0.4s_ease-in-out]';

type TapHandler = (line: number, segment: number) => void;

function CardFrame({ kind, audio, children }: { kind: 'correct' | 'wrong' | 'find'; audio?: ReactNode; children: ReactNode }) {
  const correct = kind === 'correct';
  const label = correct ? 'Mensaje correcto' : kind === 'wrong' ? 'Mensaje con errores' : 'Encuentra los errores';
  return (
    <div className="relative flex flex-col gap-2 rounded-xl border-2 border-blk-amber-200 bg-blk-amber-50 p-4 shadow-sm sm:p-5" data-card={kind}>
      {audio && <div className="absolute right-2 top-2">{audio}</div>}
      <div className={`flex items-center gap-1.5 ${correct ? 'pr-10' : ''}`}>
        {correct ? <Check size={14} className="text-blk-emerald-600" aria-hidden="true" /> : <Eye size={14} className="text-blk-amber-600" aria-hidden="true" />}
        <span className={`text-xs font-semibold uppercase tracking-wide ${correct ? 'text-blk-right-strong' : 'text-blk-amber-700'}`}>{label}</span>
      </div>
      {children}
    </div>
  );
}

/** The correct message of mode "tap-wrong", read along by its own listen button. */
export function CorrectMessageCard({ card }: { card: MessageCardRecord }) {
  const [audio, setAudio] = useState<HTMLAudioElement | null>(null);
  const timestamps: WordTimestamp[] = Array.isArray(card.audioTimestamps) ? card.audioTimestamps : [];
  const spoken = useWordTiming(audio, timestamps);
  const styles = { date: DATE_STYLE, recipient: SIGNATURE_STYLE, body: BODY_STYLE, signature: SIGNATURE_STYLE };
  const button = typeof card.audioSrc === 'string' && card.audioSrc !== '' ? (
    <AudioButton audioSrc={card.audioSrc} label="Escuchar mensaje correcto" onAudio={setAudio} />
  ) : undefined;
  return (
    <CardFrame kind="correct" audio={button}>
      {cardWords(card).map(({ field, words }) => (
        <p key={field} className={`text-left ${styles[field]}`}>
          {words.map((w, k) => (
            <span key={w.index}>
              {k > 0 && ' '}
              <span
                data-word={w.index}
                className={`rounded px-0.5 transition-colors duration-100 ${w.index === spoken ? 'bg-blk-spoken text-blk-on-spoken' : ''}`}
              >
                {w.text}
              </span>
            </span>
          ))}
        </p>
      ))}
    </CardFrame>
  );
}

/** The message with errors of mode "tap-correct", shown only. */
export function WrongMessageCard({ card }: { card: MessageCardRecord }) {
  return (
    <CardFrame kind="wrong">
      <p className={`text-center ${DATE_STYLE}`}>{card.date}</p>
      <p className={SIGNATURE_STYLE}>{card.recipient}</p>
      <p className={`whitespace-pre-line ${BODY_STYLE}`}>{card.body}</p>
      <p className={`text-right ${SIGNATURE_STYLE}`}>{card.signature}</p>
    </CardFrame>
  );
}

function lineStyle(index: number, count: number, lastNeedsTwo: boolean): string {
  if (index === 0) return `text-center ${DATE_STYLE}`;
  if (index === count - 1 && (!lastNeedsTwo || count >= 2)) return `text-right ${SIGNATURE_STYLE}`;
  return BODY_STYLE;
}

/** A piece of a line as a button, its edge spaces outside it (see `edgeSpaces`). */
function PieceButton({
  text,
  name,
  marked,
  className,
  onTap,
}: {
  text: string;
  name: string;
  /** Marked, not disabled: the focus stays on the piece just tapped. */
  marked: boolean;
  className: string;
  onTap: () => void;
}) {
  const { before, core, after } = edgeSpaces(text);
  return (
    <>
      {before}
      <button type="button" aria-disabled={marked || undefined} aria-label={name} onClick={onTap} className={className}>
        {core}
      </button>
      {after}
    </>
  );
}

interface LinesProps {
  lines: Line[];
  found: ReadonlySet<string>;
  shaking: ReadonlySet<string>;
  onTap: TapHandler;
}

/** The message with errors of mode "tap-wrong": every piece can be tapped. */
export function ErrorLinesCard({ lines, found, shaking, onTap }: LinesProps) {
  const firsts = firstPieceNumbers(lines);
  return (
    <CardFrame kind="find">
      {lines.map((line, i) => (
        <p key={i} className={lineStyle(i, lines.length, false)}>
          {line.map((seg, j) => {
            const key = segmentKey(i, j);
            const isFound = found.has(key);
            const look = isFound
              ? 'bg-blk-wrong-soft text-blk-wrong-strong line-through decoration-2'
              : shaking.has(key)
                ? `bg-blk-line text-blk-text-soft ${SHAKE}`
                : 'hover:bg-blk-yellow-100 active:bg-blk-yellow-200';
            return (
              <PieceButton
                key={j}
                text={seg.text.replace(/\n/g, ' ')}
                name={pieceName(firsts[i] + j, seg.text, isFound ? 'encontrada' : undefined)}
                marked={isFound}
                onTap={() => onTap(i, j)}
                className={`inline rounded-md px-1 py-0.5 ${look}`}
              />
            );
          })}
        </p>
      ))}
    </CardFrame>
  );
}

/** The correct message of mode "tap-correct": its corrections can be marked. */
export function CorrectionLinesCard({ lines, audioSrc, found, shaking, onTap }: LinesProps & { audioSrc?: string }) {
  const firsts = firstPieceNumbers(lines);
  const button = audioSrc ? <AudioButton audioSrc={audioSrc} label="Escuchar mensaje correcto" /> : undefined;
  return (
    <CardFrame kind="correct" audio={button}>
      {lines.map((line, i) => (
        <p key={i} className={`${lineStyle(i, lines.length, true)} whitespace-pre-line`}>
          {line.map((seg, j) => {
            const key = segmentKey(i, j);
            const isFound = !!seg.isCorrection && found.has(key);
            return (
              <PieceButton
                key={j}
                text={seg.text}
                name={pieceName(firsts[i] + j, seg.text, isFound ? 'señalada' : undefined)}
                marked={isFound}
                onTap={() => onTap(i, j)}
                className={
                  seg.isCorrection
                    ? `inline-block whitespace-pre rounded-md px-0.5 ${
                        isFound ? 'bg-blk-right-soft font-bold text-blk-right-strong ring-2 ring-blk-right' : 'hover:bg-blk-yellow-100 active:bg-blk-yellow-200'
                      }`
                    : `inline whitespace-pre-line rounded-md ${shaking.has(key) ? `bg-blk-line text-blk-text-soft ${SHAKE}` : ''}`
                }
              />
            );
          })}
        </p>
      ))}
    </CardFrame>
  );
}
