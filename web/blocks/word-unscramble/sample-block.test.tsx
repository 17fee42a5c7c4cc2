// The sample booklet's "word-unscramble" block, exactly as the sample service
// hands it out.
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, flush } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';
import { counterWords } from '../../shared/testing/counter';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
vi.mock('../../data/media-lookup', () => ({ resolveAssetUrl: async (address: string) => address }));
import { BlockRenderer } from '../block-renderer';
import { SAMPLE_MEDIA, sampleBlocks } from '../shared/test-sample-booklet';
import { loadAllBlockTypes } from '../test-block-types';
import { liveRegion } from '../../shared/testing/live-region';

// Block scripts load on first use; here they are all in before the first render
// (loading them all takes a while: it was the import time before).
beforeAll(loadAllBlockTypes, 120_000);



beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

describe('the sample booklet\'s word-unscramble block', () => {
  it('shows topa, asem and nalu with four fields each and plays each word', async () => {
    const blocks = sampleBlocks('word-unscramble');
    expect(blocks).toHaveLength(1);
    const { container } = render(<BlockRenderer blocks={blocks} />);
    expect(container.textContent).toContain('topaasemnalu');
    expect(screen.getAllByRole('textbox', { name: /^Letra \d+ de \d+, letras / })).toHaveLength(12);
    expect(counterWords()).toBe('0 de 3 palabras completadas');

    fireEvent.click(screen.getByRole('button', { name: 'Escuchar mesa' }));
    await flush();
    expect(FakeAudio.created.map((a) => a.src)).toEqual([`${SAMPLE_MEDIA}/fasciculos/lengua-espanola/audio/w-mesa.mp3`]);
  });

  it('is solved by typing pato, mesa and luna, one wrong letter on the way', () => {
    vi.useFakeTimers();
    try {
      render(<BlockRenderer blocks={sampleBlocks('word-unscramble')} />);
      const fields = screen.getAllByRole('textbox', { name: /^Letra \d+ de \d+, letras / });
      const typeLetter = (i: number, letter: string) => {
        fireEvent.change(fields[i], { target: { value: letter } });
        act(() => vi.advanceTimersByTime(0));
      };
      typeLetter(0, 't');
      act(() => vi.advanceTimersByTime(500));
      expect(fields[0]).toHaveValue('');
      [...'patomesaluna'].forEach((letter, i) => typeLetter(i, letter));
      expect(FakeAudio.created.map((a) => a.src)).toEqual([FEEDBACK_TRY_AGAIN, ...Array(12).fill(FEEDBACK_WELL_DONE)]);
      expect(counterWords()).toBe('3 de 3 palabras completadas');
      expect(liveRegion()).toHaveTextContent('Ordenaste todas las letras correctamente. ¡Excelente trabajo!');
    } finally {
      vi.useRealTimers();
    }
  });
});
