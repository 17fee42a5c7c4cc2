import { useState, type DragEvent } from 'react';
import { Check, Volume2, X } from 'lucide-react';
import type { LineMark } from './logic';
import { NamedField } from '../shared/named-field';
import { StatusText } from '../../shared/widgets/status-region';

const BOX = 'flex items-center gap-2 rounded-lg border-2 px-3 py-1.5';

function boxLook(mark: LineMark | undefined, dragOver: boolean): string {
  if (mark === 'correct') return 'border-blk-right bg-blk-right-soft/40';
  if (mark === 'incorrect') return 'border-blk-wrong bg-blk-wrong-soft';
  if (dragOver) return 'border-blk-right bg-blk-right-soft/30';
  return 'border-blk-blue-300 focus-within:border-blk-right';
}

function MarkIcon({ mark }: { mark: LineMark | undefined }) {
  if (mark === 'correct') return <Check size={16} strokeWidth={3} className="shrink-0 text-blk-emerald-600" aria-hidden="true" />;
  if (mark === 'incorrect') return <X size={16} strokeWidth={3} className="shrink-0 text-blk-wrong" aria-hidden="true" />;
  return null;
}

export function QuestionAudioButton({ prompt, onPlay }: { prompt: string; onPlay: () => void }) {
  return (
    <button
      type="button"
      aria-label={`Escuchar ${prompt}`}
      onClick={onPlay}
      className="flex h-7 w-7 shrink-0 items-center justify-center rounded-full bg-blk-emerald-600/10 text-blk-emerald-600 hover:bg-blk-emerald-600/20 focus:ring-2 focus:ring-blk-emerald-600 active:bg-blk-emerald-600/30"
    >
      <Volume2 size={14} aria-hidden="true" />
    </button>
  );
}

/** A line for a typed word or a dropped chip; a drop replaces what it held. */
export function WordAnswerLine({ name, value, mark, onChange }: { name: string; value: string; mark?: LineMark; onChange: (value: string) => void }) {
  const [dragOver, setDragOver] = useState(false);
  const over = (event: DragEvent) => {
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    setDragOver(true);
  };
  const drop = (event: DragEvent) => {
    event.preventDefault();
    setDragOver(false);
    const text = event.dataTransfer.getData('text/plain');
    if (text !== '') onChange(text);
  };
  return (
    <div
      className={`${BOX} ${boxLook(mark, dragOver)}`}
      onDragOver={over}
      onDragEnter={over}
      onDragLeave={() => setDragOver(false)}
      onDrop={drop}
    >
      <NamedField
        type="text"
        name={name}
        value={value}
        onChange={(event) => onChange(event.target.value)}
        className="min-w-0 flex-1 bg-transparent text-base text-blk-text"
      />
      <MarkIcon mark={mark} />
    </div>
  );
}

/**
 * A line for a number from 0 to 99. A text field that holds only the figures
 * it was given: a number field showed letters typed into it ("cinco5") while
 * its value, and so the answer, was empty. `note` says why letters went.
 */
export function NumberAnswerLine({ name, value, mark, note, onChange }: { name: string; value: string; mark?: LineMark; note?: string; onChange: (value: string) => void }) {
  return (
    <>
      <div className={`${BOX} justify-between ${boxLook(mark, false)}`}>
        <NamedField
          type="text"
          inputMode="numeric"
          pattern="[0-9]*"
          maxLength={2}
          autoComplete="off"
          name={name}
          value={value}
          onChange={(event) => onChange(event.target.value)}
          className="w-20 bg-transparent text-base text-blk-text"
        />
        <MarkIcon mark={mark} />
      </div>
      {note && <StatusText text={note} className="text-sm font-semibold text-blk-text-soft" />}
    </>
  );
}

export function YesNoAnswer({ value, mark, onChange }: { value: string; mark?: LineMark; onChange: (value: string) => void }) {
  const look = (choice: string) => {
    if (value !== choice) return 'border-blk-blue-300 bg-white text-blk-accent hover:bg-blk-blue-50';
    if (mark === 'correct') return 'border-blk-right bg-blk-emerald-600 text-white';
    if (mark === 'incorrect') return 'border-blk-wrong bg-blk-wrong-soft text-blk-wrong-strong';
    return 'border-blk-right bg-blk-right-soft text-blk-right-strong';
  };
  return (
    <div className="flex gap-2">
      {['Sí', 'No'].map((choice) => (
        <button
          key={choice}
          type="button"
          aria-pressed={value === choice}
          onClick={() => onChange(choice)}
          className={`rounded-xl border-2 px-4 py-1.5 text-base font-bold transition-transform active:scale-95 sm:text-lg ${look(choice)}`}
        >
          {choice}
        </button>
      ))}
    </div>
  );
}
