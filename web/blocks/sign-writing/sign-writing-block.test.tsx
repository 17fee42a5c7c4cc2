import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { SignWritingBlock } from './sign-writing-block';

beforeEach(() => {
  installBlockAudio();
});

const SIGN: ContentBlock = { type: 'sign-writing', prompt: 'Escribe el nombre de tu tienda.', imageSrc: '/cartel.png', imageAlt: 'Cartel vacío' };
const field = () => screen.getByRole('textbox', { name: 'Nombre del negocio' });

describe('SignWritingBlock', () => {
  it('typing writes on the board and plays nothing', async () => {
    const user = userEvent.setup();
    render(<SignWritingBlock block={SIGN} />);
    await user.type(field(), 'Panadería Sol');
    expect(field()).toHaveValue('Panadería Sol');
    expect(FakeAudio.created).toHaveLength(0);
    expect(screen.getByText('Escribe el nombre de tu tienda.')).toBeInTheDocument();
    expect(screen.getByRole('img')).toHaveAttribute('alt', 'Cartel vacío');
  });

  it.each([
    ['the default hint', {}, 'Escribe aquí...'],
    ['the block\'s own hint', { placeholder: 'Nombre' }, 'Nombre'],
  ])('an empty field shows %s', (_name, fields, hint) => {
    render(<SignWritingBlock block={{ ...SIGN, ...fields }} />);
    expect(field()).toHaveValue('');
    expect(field()).toHaveAttribute('placeholder', hint);
  });

  it('the board sits at fixed fractions of the frame; without a prompt there is no paragraph', () => {
    const { container } = render(<SignWritingBlock block={{ ...SIGN, prompt: '' }} />);
    expect(screen.getByTestId('sign-board')).toHaveClass('left-[15.2%]', 'top-[1.5%]', 'w-[70%]', 'min-h-[18%]');
    // The name and its ground both follow the theme; the picture under them does not.
    expect(screen.getByTestId('sign-board')).toHaveClass('bg-blk-surface/85');
    expect(field()).toHaveClass('text-blk-text');
    expect(container.querySelector('p')).toBeNull();
  });

  it('a line break typed or pasted stays one line of the name', async () => {
    const user = userEvent.setup();
    render(<SignWritingBlock block={SIGN} />);
    await user.type(field(), 'Frutería{Enter}La Huerta');
    await user.paste('\nSol');
    expect(field()).toHaveValue('FruteríaLa Huerta Sol');
  });

  it('timed prompt reads along with "Escuchar instrucción"', () => {
    render(<SignWritingBlock block={{ ...SIGN, prompt: 'Escribe aquí', promptAudioSrc: '/p.mp3', promptAudioTimestamps: [{ start: 0, end: 1 }, { start: 1, end: 2 }] }} />);
    expect(screen.getByRole('button', { name: 'Escuchar instrucción' })).toBeInTheDocument();
  });

  it('the text is lost when the block is mounted afresh', async () => {
    const user = userEvent.setup();
    const first = render(<SignWritingBlock block={SIGN} />);
    await user.type(field(), 'Kiosco');
    first.unmount();
    render(<SignWritingBlock block={SIGN} />);
    expect(field()).toHaveValue('');
  });
});
