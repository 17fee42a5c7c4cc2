import type { ContentBlock } from '../../data/document-types';
import { AudioSectionLabel } from '../../shared/widgets/audio-section-label';
import { DIGRAPHS_LABEL, splitLetters, type PlacedLetter } from '../alphabet-grid/alphabet-letter';
import { AlphabetCursiveCard } from './alphabet-cursive-card';
import { readAlphabetCursiveGrid, speakLetter } from './logic';

const GRID = 'grid grid-cols-3 gap-2 sm:grid-cols-4 sm:gap-3 lg:grid-cols-5';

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
