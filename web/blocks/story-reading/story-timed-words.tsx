import { storyWords } from './logic';

/** Words of one story text, each in its own box; the spoken one is lit. */
export function StoryTimedWords({ text, offset, active }: { text: string; offset: number; active: number | null }) {
  const words = storyWords(text);
  return (
    <>
      {words.map((word, i) => (
        <span key={i}>
          {i > 0 && ' '}
          <span
            data-word={offset + i}
            className={
              'rounded-sm px-[2px] transition-colors duration-100 ' +
              (active === offset + i ? 'bg-blk-spoken text-blk-on-spoken' : '')
            }
          >
            {word}
          </span>
        </span>
      ))}
    </>
  );
}
