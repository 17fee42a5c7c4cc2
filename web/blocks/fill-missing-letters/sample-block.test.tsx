// The sample booklet's "fill-missing-letters" block, exactly as the sample
// service hands it out.
import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, flush } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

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
  installBlockAudio({ frames: true });
});
afterEach(() => vi.unstubAllGlobals());

describe('the sample booklet\'s fill-missing-letters block', () => {
  it('shows "_so y _va" with two fields, its prompt and both listen buttons, and is solved by o and u', async () => {
    const blocks = sampleBlocks('fill-missing-letters');
    expect(blocks).toHaveLength(1);
    const { container } = render(<BlockRenderer blocks={blocks} />);
    expect(screen.getByText('0 de 2 letras completadas')).toBeInTheDocument();
    expect(container.textContent).toContain('Escribe la vocal que falta.');
    expect(screen.getByRole('button', { name: 'Escuchar instrucción' })).toBeInTheDocument();
    const fields = screen.getAllByRole('textbox', { name: /^Letra \d+ de / });
    expect(fields).toHaveLength(2);
    const line = fields[0].parentElement!.cloneNode(true) as HTMLElement;
    for (const unseen of line.querySelectorAll('[data-blank-words]')) unseen.remove();
    expect(line.textContent).toBe('so y va');

    fireEvent.click(screen.getByRole('button', { name: 'Escuchar la oración completa' }));
    await flush();
    expect(FakeAudio.created.map((a) => a.src)).toEqual([`${SAMPLE_MEDIA}/fasciculos/lengua-espanola/audio/oso-y-uva.mp3`]);

    fireEvent.change(fields[0], { target: { value: 'a' } });
    fireEvent.change(fields[0], { target: { value: '' } });
    fireEvent.change(fields[0], { target: { value: 'O' } });
    fireEvent.change(fields[1], { target: { value: 'u' } });
    expect(FakeAudio.created.slice(1).map((a) => a.src)).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE]);
    expect(fields.map((f) => (f as HTMLInputElement).value)).toEqual(['o', 'u']);
    expect(liveRegion()).toHaveTextContent('Completaste todas las letras que faltaban. ¡Muy bien!');
  });
});
