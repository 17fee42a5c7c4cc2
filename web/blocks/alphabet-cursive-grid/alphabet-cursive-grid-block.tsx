import type { ContentBlock } from '../../data/document-types';
import { AudioSectionLabel } from '../../shared/widgets/audio-section-label';
import { DIGRAPHS_LABEL, splitLetters, type PlacedLetter } from '../alphabet-grid/alphabet-letter';
import { AlphabetCursiveCard } from './alphabet-cursive-card';
import { readAlphabetCursiveGrid, speakLetter } from './logic';

// Up to five cards a row, as many as hold a letter pair at the chosen size and spacing.
const GRID =
  'grid gap-2 sm:gap-3 grid-cols-[repeat(auto-fill,minmax(max(calc(6em_+_5_*_var(--reading-letter-spacing,0em)),calc((100%_-_3rem)/5)),1fr))]';

/** "alphabet-cursive-grid": a reference table of print and cursive letters that speak when tapped. */
export function AlphabetCursiveGridBlock({ block }: { block: ContentBlock }) {
  const record = readAlphabetCursiveGrid(block);
  const { letters, digraphs } = splitLetters(record.letters);
  const cards = (placed: PlacedLetter[]) => (
    <div className={GRID}>
      {placed.map(({ entry, index }) => (
        <AlphabetCursiveCard key={index} entry={entry} onInteract={speakLetter} />
      ))}
    </div>
  );
  return (
    <div className="flex flex-col gap-4">
      {cards(letters)}
      {digraphs.length > 0 && (
        <>
          <AudioSectionLabel label={DIGRAPHS_LABEL} audioSrc={record.digraphsAudioSrc} />
          {cards(digraphs)}
        </>
      )}
    </div>
  );
}
