// The sample booklet's "sentence-ordering" and "multiple-choice-quiz" blocks,
// exactly as the sample service hands them out.
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
vi.mock('../../data/media-lookup', () => ({ resolveAssetUrl: async (address: string) => address }));
import { BlockRenderer } from '../block-renderer';
import { sampleBlocks } from '../shared/test-sample-booklet';
import { loadAllBlockTypes } from '../test-block-types';
import { expectLocked } from '../shared/test-locked';
import { liveRegion } from '../../shared/testing/live-region';

// Block scripts load on first use; here they are all in before the first render
// (loading them all takes a while: it was the import time before).
beforeAll(loadAllBlockTypes, 120_000);



beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('the sample booklet\'s sentence-ordering block', () => {
  it('reads its prompt along and is solved by numbering the story 2, 1, 3', () => {
    const blocks = sampleBlocks('sentence-ordering');
    expect(blocks).toHaveLength(1);
    render(<BlockRenderer blocks={blocks} />);
    expect(screen.getByRole('button', { name: 'Escuchar instrucción' })).toBeInTheDocument();
    expect(screen.getByText('Numera')).toBeInTheDocument();
    const field = (text: string) => screen.getByRole('textbox', { name: `Orden de: ${text}` });
    const first = field('Pito busca maíz.');
    expect(first).toHaveAttribute('maxlength', '1');

    fireEvent.change(first, { target: { value: '1' } });
    fireEvent.keyDown(first, { key: 'Enter' });
    expect(first).toHaveClass('bg-error-light');
    act(() => vi.advanceTimersByTime(700));
    expect(first).toHaveValue('');

    fireEvent.change(first, { target: { value: '2' } });
    fireEvent.change(field('Pito vive en un granero.'), { target: { value: '1' } });
    expect(liveRegion()).toBeEmptyDOMElement();
    fireEvent.change(field('Pito vuelve a casa.'), { target: { value: '3' } });
    screen.getAllByRole('textbox').forEach(expectLocked);
    expect(liveRegion()).toHaveTextContent('¡Excelente! Ordenaste todas las frases correctamente.');
  });
});

describe('the sample booklet\'s multiple-choice-quiz block', () => {
  it('asks its two questions and is solved by Mimí and Pescado', () => {
    const blocks = sampleBlocks('multiple-choice-quiz');
    expect(blocks).toHaveLength(1);
    render(<BlockRenderer blocks={blocks} />);
    expect(screen.getByRole('button', { name: 'Escuchar instrucción' })).toBeInTheDocument();
    expect(screen.getAllByRole('heading').map((h) => h.textContent)).toEqual(['¿Cómo se llama la gata?', '¿Qué come Mimí?']);

    fireEvent.click(screen.getByRole('button', { name: 'Maíz' }));
    // A judged option says how it was judged after its words.
    expect(screen.getByRole('button', { name: 'Maíz, incorrecta' })).toHaveClass('bg-error-light');
    act(() => vi.advanceTimersByTime(800));
    fireEvent.click(screen.getByRole('button', { name: 'Mimí' }));
    fireEvent.click(screen.getByRole('button', { name: 'Pescado' }));
    expectLocked(screen.getByRole('button', { name: 'Ana' }));
    expect(liveRegion()).toHaveTextContent('¡Excelente! Respondiste todas las preguntas correctamente.');
  });
});
