import { useState, type DragEvent } from 'react';
import { Check, Volume2, X } from 'lucide-react';
import type { LineMark } from './logic';

const BOX = 'flex items-center gap-2 rounded-lg border-2 px-3 py-1.5';

function boxLook(mark: LineMark | undefined, dragOver: boolean): string {
  if (mark === 'correct') return 'border-[#22c55e] bg-[#bbf7d0]/40';
  if (mark === 'incorrect') return 'border-[#ef4444] bg-[#fecaca]';
  if (dragOver) return 'border-[#22c55e] bg-[#bbf7d0]/30';
  return 'border-[#93c5fd] focus-within:border-[#22c55e]';
}

function MarkIcon({ mark }: { mark: LineMark | undefined }) {
  if (mark === 'correct') return <Check size={16} strokeWidth={3} className="shrink-0 text-[#059669]" aria-hidden="true" />;
  if (mark === 'incorrect') return <X size={16} strokeWidth={3} className="shrink-0 text-[#ef4444]" aria-hidden="true" />;
  return null;
}

export function QuestionAudioButton({ prompt, onPlay }: { prompt: string; onPlay: () => void }) {
  return (
    <button
      type="button"
      aria-label={`Escuchar ${prompt}`}
      onClick={onPlay}
      className="flex h-7 w-7 shrink-0 items-center justify-center rounded-full bg-[#059669]/10 text-[#059669] hover:bg-[#059669]/20 focus:outline-none focus:ring-2 focus:ring-[#059669] active:bg-[#059669]/30"
    >
      <Volume2 size={14} aria-hidden="true" />
    </button>
  );
}

/** A line for a typed word or a dropped chip; a drop replaces what it held. */
export function WordAnswerLine({ value, mark, onChange }: { value: string; mark?: LineMark; onChange: (value: string) => void }) {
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
      <input
        type="text"
        aria-label="Escribe o arrastra una palabra"
        value={value}
        onChange={(event) => onChange(event.target.value)}
        className="min-w-0 flex-1 bg-transparent text-base text-[#1f2937] outline-none"
      />
      <MarkIcon mark={mark} />
    </div>
  );
}

export function NumberAnswerLine({ value, mark, onChange }: { value: string; mark?: LineMark; onChange: (value: string) => void }) {
  return (
    <div className={`${BOX} justify-between ${boxLook(mark, false)}`}>
      <input
        type="number"
        inputMode="numeric"
        min={0}
        max={99}
        aria-label="Escribe un número"
        value={value}
        onChange={(event) => onChange(event.target.value)}
        className="w-20 bg-transparent text-base text-[#1f2937] outline-none"
      />
      <MarkIcon mark={mark} />
    </div>
  );
}

export function YesNoAnswer({ value, mark, onChange }: { value: string; mark?: LineMark; onChange: (value: string) => void }) {
  const look = (choice: string) => {
    if (value !== choice) return 'border-[#93c5fd] bg-white text-[#2563eb] hover:bg-[#eff6ff]';
    if (mark === 'correct') return 'border-[#22c55e] bg-[#059669] text-white';
    if (mark === 'incorrect') return 'border-[#ef4444] bg-[#fecaca] text-[#b91c1c]';
    return 'border-[#22c55e] bg-[#bbf7d0] text-[#15803d]';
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
