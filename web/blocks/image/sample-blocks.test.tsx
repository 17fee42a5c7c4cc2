// The picture and word blocks of the sample booklet's "las-vocales" activity,
// exactly as the sample service hands them out.
import { fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, flush } from '../../shared/audio/fake-audio';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
vi.mock('../../data/media-lookup', () => ({ resolveAssetUrl: async (address: string) => address }));
import { BlockRenderer } from '../block-renderer';
import { SAMPLE_MEDIA, sampleBlocks } from '../shared/test-sample-booklet';
import { loadAllBlockTypes } from '../test-block-types';

// Block scripts load on first use; here they are all in before the first render
// (loading them all takes a while: it was the import time before).
beforeAll(loadAllBlockTypes, 120_000);



beforeEach(() => {
  installBlockAudio({ frames: true });
});
afterEach(() => vi.unstubAllGlobals());

describe('the sample booklet\'s "las-vocales" blocks', () => {
  it('its image shows the whole picture, the caption and the lens toggle', () => {
    const blocks = sampleBlocks('image', 'las-vocales');
    expect(blocks).toHaveLength(1);
    const { container } = render(<BlockRenderer blocks={blocks} />);
    const picture = screen.getByRole('img', { name: 'Las cinco vocales' });
    expect(picture).toHaveAttribute('src', `${SAMPLE_MEDIA}/fasciculos/lengua-espanola/images/vocales.png`);
    expect(picture).toHaveAttribute('width', '1600');
    expect(container.querySelector('figcaption')).toHaveTextContent('Las cinco vocales');
    expect(screen.getByRole('button', { name: 'Activar lupa' })).toHaveTextContent('Lupa');
  });

  it('its vocabulary box reads its heading along, speaks its words and shows its picture', async () => {
    const blocks = sampleBlocks('vocabulary-box', 'las-vocales');
    expect(blocks).toHaveLength(1);
    const { container } = render(<BlockRenderer blocks={blocks} />);
    const heading = container.querySelector('.bg-primary')!;
    expect(heading.textContent).toBe('Palabras que empiezan con vocal ');
    // One listen button, inside the heading.
    expect(screen.getAllByRole('button', { name: 'Escuchar: Palabras que empiezan con vocal' })).toHaveLength(1);
    expect(within(heading as HTMLElement).getByRole('button', { name: 'Escuchar: Palabras que empiezan con vocal' })).toBeInTheDocument();
    expect(['oso', 'uva', 'isla'].map((w) => screen.getByRole('button', { name: `Escuchar: ${w}` }).textContent)).toEqual(['oso', 'uva', 'isla']);
    expect(screen.getByRole('img', { name: 'Un oso' })).toHaveAttribute('src', `${SAMPLE_MEDIA}/fasciculos/lengua-espanola/images/oso.png`);

    fireEvent.mouseEnter(screen.getByRole('button', { name: 'Escuchar: uva' }));
    await flush();
    expect(FakeAudio.created.map((a) => a.src)).toEqual([`${SAMPLE_MEDIA}/fasciculos/lengua-espanola/audio/w-uva.mp3`]);
  });
});
