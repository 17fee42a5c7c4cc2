import { act, fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
vi.mock('../../data/host', () => import('../../shared/testing/heard-words'));
import { invoke, said } from '../../shared/testing/heard-words';
import { StatusRegion } from '../../shared/widgets/status-region';
import { MessageCardWritingBlock } from './message-card-writing-block';

beforeEach(() => {
  installBlockAudio();
  invoke.mockReset();
});

const BLOCK: ContentBlock = {
  type: 'message-card-writing',
  prompt: 'Escribe una tarjeta.',
  dateFields: [{ label: 'Día', placeholder: 'día' }, { placeholder: 'mes' }],
  recipientPlaceholder: 'Para',
  bodyLines: ['Hola _, te _', '___', 'Un abrazo', '____'],
  signaturePlaceholder: 'Tu nombre',
  closing: 'Con cariño',
};

const write = (name: string, value: string) => fireEvent.change(screen.getByRole('textbox', { name }), { target: { value } });
const handIn = () => screen.queryByRole('button', { name: 'Entregar al maestro' });

function fillAll() {
  write('día', '3');
  write('mes', 'mayo');
  write('Destinatario', 'Ana');
  write('Palabra faltante 1 en: Hola …, te …', 'amiga');
  write('Palabra faltante 2 en: Hola …, te …', 'quiero');
  write('Línea 2 del mensaje', 'Eres genial');
  [1, 2, 3, 4].forEach((g) => write(`Palabra faltante ${g} en: … … … …`, 'x'));
  write('Firma', 'Luis');
}

describe('MessageCardWritingBlock', () => {
  it('shows the hand-in button only when every field is filled; the cycle keeps the texts', () => {
    render(<MessageCardWritingBlock block={BLOCK} />);
    expect(screen.getByText('Un abrazo')).toBeTruthy();
    expect(screen.getByText('Con cariño')).toBeTruthy();
    fillAll();
    expect(handIn()).toBeTruthy();
    write('Firma', '   ');
    expect(handIn()).toBeNull();
    write('Firma', 'Luis');
    fireEvent.click(handIn()!);
    expect(screen.getByText('Esperando revisión del profesor…')).toBeTruthy();

    write('Destinatario', '');
    expect(screen.getByText('Esperando revisión del profesor…')).toBeTruthy();
    fireEvent.click(screen.getByRole('button', { name: 'Intentar de nuevo' }));
    expect(screen.queryByText('Esperando revisión del profesor…')).toBeNull();
    expect(handIn()).toBeNull();
    expect((screen.getByRole('textbox', { name: 'Firma' }) as HTMLInputElement).value).toBe('Luis');
    write('Destinatario', 'Ana');
    expect(handIn()).toBeTruthy();
    expect(FakeAudio.created).toHaveLength(0);
  });

  it('handing in from the keyboard: the waiting words are said and keep the keyboard, not sent to the first field', () => {
    render(<div data-block-type="message-card-writing"><StatusRegion><MessageCardWritingBlock block={BLOCK} /></StatusRegion></div>);
    fillAll();
    const button = handIn()!;
    act(() => button.focus());
    fireEvent.keyDown(button, { key: 'Enter' });
    fireEvent.click(button);
    const note = document.querySelector('[data-review-note]');
    expect(note).toHaveTextContent('Esperando revisión del profesor…');
    expect(document.activeElement).toBe(note);
    expect(said()).toEqual(['Esperando revisión del profesor…']);
  });

  it('a printed date replaces the date fields and asks for none', () => {
    render(
      <MessageCardWritingBlock block={{ type: 'message-card-writing', staticDate: '3 de mayo', dateFields: [{ placeholder: 'día' }], bodyLines: ['Hola'] }} />,
    );
    expect(screen.getByText('3 de mayo')).toBeTruthy();
    expect(screen.queryByRole('textbox', { name: 'día' })).toBeNull();
    expect(screen.queryByRole('textbox', { name: 'Firma' })).toBeNull();
    write('Destinatario', 'Ana');
    expect(handIn()).toBeTruthy();
  });
});
