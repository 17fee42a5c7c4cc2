import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { blockComponentFor } from '../block-renderer';
import { VerbSynonymBlock } from './verb-synonym-block';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => vi.unstubAllGlobals());

const BLOCK: ContentBlock = {
  type: 'verb-synonym',
  example: { original: 'hablar', answer: 'conversar' },
  items: [{ original: 'caminar', suffix: 'por la calle' }, { original: 'mirar' }],
  successMessageAudioSrc: '/bravo.mp3',
};

const input = (word: string) => screen.getByRole('textbox', { name: `Sinónimo de "${word}"` });
const write = (word: string, value: string) => fireEvent.change(input(word), { target: { value } });
const clips = () => FakeAudio.created.map((a) => a.src);
const banner = () => screen.queryByText('Completaste todos los sinónimos.');

describe('VerbSynonymBlock', () => {
  it('shows the example and each word with its input and suffix', () => {
    render(<VerbSynonymBlock block={BLOCK} />);
    expect(screen.getByText('Ejemplo:')).toBeInTheDocument();
    expect(screen.getByText('conversar')).toBeInTheDocument();
    expect(input('caminar')).toHaveAttribute('placeholder', 'Escribe aquí…');
    expect(screen.getByText('por la calle')).toBeInTheDocument();
    expect(banner()).toBeNull();
  });

  it('blank answers do not count; any text does and shows its check mark', () => {
    const { container } = render(<VerbSynonymBlock block={BLOCK} />);
    write('caminar', '   ');
    write('mirar', 'qwerty');
    expect(container.querySelectorAll('[data-answered]')).toHaveLength(1);
    expect(banner()).toBeNull();
    expect(clips()).toEqual([]);
  });

  it('completing plays the success clip once; emptying hides the banner, refilling plays it again', () => {
    render(<VerbSynonymBlock block={BLOCK} />);
    write('caminar', 'andar');
    write('mirar', 'ver');
    expect(banner()).toBeInTheDocument();
    expect(screen.getByText('¡Muy bien!')).toBeInTheDocument();
    write('mirar', 'observar');
    expect(clips()).toEqual(['/bravo.mp3']);
    write('mirar', '');
    expect(banner()).toBeNull();
    write('mirar', 'ver');
    expect(clips()).toEqual(['/bravo.mp3', '/bravo.mp3']);
  });

  it('an empty list is complete at once, without the example box when there is no example', () => {
    const { container } = render(<VerbSynonymBlock block={{ type: 'verb-synonym', items: [], successMessageAudioSrc: '/bravo.mp3' }} />);
    expect(banner()).toBeInTheDocument();
    expect(clips()).toEqual(['/bravo.mp3']);
    expect(container.querySelector('[data-example]')).toBeNull();
  });

  it('renders nothing without items, and mounts through the block dispatcher', () => {
    const { container } = render(<VerbSynonymBlock block={{ type: 'verb-synonym' }} />);
    expect(container).toBeEmptyDOMElement();
    const Block = blockComponentFor(BLOCK, { 'verb-synonym': VerbSynonymBlock })!;
    render(<Block block={BLOCK} />);
    expect(input('mirar')).toBeInTheDocument();
  });
});
