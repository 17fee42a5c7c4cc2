import type { ContentBlock } from '../../data/document-types';
import { ReadAlongText } from '../../shared/widgets/read-along-text';
import { wordTimings } from './fields';

/**
 * A block's instruction above its exercise: read-along with a listen button
 * when it has word timings, else plain text without one.
 */
export function PromptLine({ block, className = '' }: { block: ContentBlock; className?: string }) {
  const prompt = typeof block.prompt === 'string' ? block.prompt : '';
  if (prompt === '') return null;
  const timestamps = wordTimings(block.promptAudioTimestamps);
  const audioSrc = typeof block.promptAudioSrc === 'string' && block.promptAudioSrc !== '' ? block.promptAudioSrc : undefined;
  return (
    <p className={`font-semibold text-gray-700 ${className}`}>
      {timestamps.length > 0 ? (
        <ReadAlongText content={prompt} audioTimestamps={timestamps} audioSrc={audioSrc} audioLabel="Escuchar instrucción" />
      ) : (
        prompt
      )}
    </p>
  );
}
