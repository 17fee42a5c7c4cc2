import { fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { playAudio, setNarrationPlaying } from '../../shared/audio/audio-manager';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { AlphabetCursiveGridBlock } from './alphabet-cursive-grid-block';
import { installBlockAudio } from '../shared/test-audio';

beforeEach(() => {
  installBlockAudio();
});

const GRID: ContentBlock = {
  type: 'alphabet-cursive-grid',
  letters: [
    { display: 'A', cursive: 'a', audioSrc: '/a.mp3' },
    { display: 'B', cursive: 'b', audioSrc: '/b.mp3' },
    { display: 'Ñ' },
    { display: 'Ch', cursive: 'ch', audioSrc: '/ch.mp3', isDigraph: true },
  ],
  digraphsAudioSrc: '/digrafos.mp3',
};
const card = (display: string) => screen.getByRole('button', { name: new RegExp(`^Letra ${display}(,|$)`) });
const playing = () => FakeAudio.created.filter((a) => !a.paused).map((a) => a.src);

describe('AlphabetCursiveGridBlock', () => {
  it('each card shows print and cursive; the cursive face falls back to the generic family', () => {
    render(<AlphabetCursiveGridBlock block={GRID} />);
    expect(card('A')).toHaveTextContent('A a');
    expect(card('A')).toHaveAccessibleName('Letra A, a en cursiva');
    const cursive = card('A').querySelector('[data-testid="cursive"]') as HTMLElement;
    expect(cursive.style.fontFamily).toBe('var(--font-dancing-script, cursive), cursive');
    expect(card('Ñ')).toHaveTextContent(/^Ñ$/);
    expect(card('Ñ').querySelector('[data-testid="cursive"]')).toBeNull();
  });

  it('digraphs sit under "Dígrafos tradicionales"; without digraphs there is no such section', () => {
    const { rerender } = render(<AlphabetCursiveGridBlock block={GRID} />);
    const label = screen.getByText('Dígrafos tradicionales');
    expect(label.compareDocumentPosition(card('Ch')) & Node.DOCUMENT_POSITION_FOLLOWING).toBeTruthy();
    expect(label.compareDocumentPosition(card('B')) & Node.DOCUMENT_POSITION_PRECEDING).toBeTruthy();
    rerender(<AlphabetCursiveGridBlock block={{ ...GRID, letters: (GRID.letters as object[]).slice(0, 3) }} />);
    expect(screen.queryByText('Dígrafos tradicionales')).toBeNull();
  });

  it('two quick taps leave only the second letter playing', () => {
    render(<AlphabetCursiveGridBlock block={GRID} />);
    fireEvent.click(card('A'));
    fireEvent.click(card('B'));
    expect(playing()).toEqual(['/b.mp3']);
  });

  it('a tap during the narration cuts its clip and plays the letter; a card without a clip only stops', () => {
    render(<AlphabetCursiveGridBlock block={GRID} />);
    setNarrationPlaying(true);
    playAudio('/narracion.mp3');
    fireEvent.click(card('Ch'));
    expect(playing()).toEqual(['/ch.mp3']);
    fireEvent.click(card('Ñ'));
    expect(playing()).toEqual([]);
  });
});
