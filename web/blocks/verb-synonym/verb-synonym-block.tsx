import { ArrowRight, Check } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { SuccessBanner } from '../../shared/widgets/success-banner';
import { WrappingField } from '../shared/wrapping-field';
import { allAnswered, answered, readVerbSynonym } from './logic';

/** "verb-synonym": a word beside each given word; nothing is judged, the block completes when every answer is filled. */
export function VerbSynonymBlock({ block }: { block: ContentBlock }) {
  const record = readVerbSynonym(block);
  const count = record?.items.length ?? 0;
  const [answers, setAnswers] = useState<string[]>(() => Array.from({ length: count }, () => ''));
  const played = useRef(false);
  const complete = record !== null && allAnswered(answers);
  const audioSrc = record?.successMessageAudioSrc;

  useEffect(() => {
    if (!complete) {
      played.current = false;
      return;
    }
    if (played.current) return;
    played.current = true;
    if (audioSrc) playAudio(audioSrc);
  }, [complete, audioSrc]);

  if (record === null) return null;
  const { example, items } = record;
  const write = (index: number, value: string) => setAnswers((list) => list.map((a, i) => (i === index ? value : a)));

  return (
    <div className="flex flex-col gap-4">
      {example && (
        <div data-example className="flex flex-wrap items-center gap-2 rounded-xl border border-blk-blue-200 bg-blk-blue-50 px-4 py-3">
          <span className="max-w-full text-sm text-blk-accent">Ejemplo:</span>
          <span className="max-w-full font-bold text-gray-800">{example.original}</span>
          <ArrowRight size={20} aria-hidden="true" className="text-blk-accent" />
          <span className="max-w-full font-bold text-blk-primary-700">{example.answer}</span>
        </div>
      )}
      <ul className="flex flex-col gap-3">
        {items.map((item, i) => (
          <li key={i} className="flex flex-wrap items-center gap-3">
            <span className="max-w-full shrink-0 font-medium text-gray-800">{item.original}</span>
            <ArrowRight size={20} aria-hidden="true" className="text-blk-text-muted" />
            <span className="flex min-w-[180px] flex-1 items-center gap-2">
              <WrappingField
                value={answers[i] ?? ''}
                placeholder="Escribe aquí…"
                name={`Sinónimo de "${item.original}"`}
                onValueChange={(text) => write(i, text)}
                boxClassName="min-w-0 flex-1"
                className="border-0 border-b-2 border-gray-300 bg-transparent px-1 py-1 focus:border-success"
              />
              {item.suffix && <span className="text-gray-700">{item.suffix}</span>}
              {answered(answers[i] ?? '') && (
                <span data-answered className="flex h-5 w-5 shrink-0 items-center justify-center rounded-full bg-blk-right-strong text-white">
                  <Check size={12} strokeWidth={3} aria-hidden="true" />
                </span>
              )}
            </span>
          </li>
        ))}
      </ul>
      {complete && <SuccessBanner title="¡Muy bien!" message={record.successMessage} />}
    </div>
  );
}
