import { act, fireEvent, render, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { useStore } from 'zustand';
import { beforeEach, describe, expect, it, vi } from 'vitest';

// The store persists through the settings table; keep it off the host.
vi.mock('../../data/database', () => ({ getSetting: async () => null, setSetting: async () => {} }));
const spoken = vi.hoisted(() => [] as string[]);
vi.mock('../../shared/announce/announce', () => ({ announce: (text: string) => spoken.push(text) }));

import {
  BOOK_SETTINGS_DEFAULTS,
  booksAccessibilityStore,
  type BookReaderSettings,
} from '../settings/books-accessibility-store';
import { BookAccessibilityPanel } from './book-accessibility-panel';
import { bookPanelBindings } from './panel-bindings';

const store = () => booksAccessibilityStore.getState();
const settingsOf = () => {
  const { contrast, textSize, imageScale, readerScale, audioSpeed, textBackgroundOpacity, fontFamily, activityNarrationOn, videoLSEOn } =
    store();
  return { contrast, textSize, imageScale, readerScale, audioSpeed, textBackgroundOpacity, fontFamily, activityNarrationOn, videoLSEOn };
};
// The persisted store's setState may answer with a promise; act must not wait on it.
const set = (patch: Partial<BookReaderSettings>) =>
  act(() => {
    booksAccessibilityStore.setState(patch);
  });

/** The panel wired the way the reader wires it, narration kept apart. */
function WiredPanel({ onClose, narrationAtStart = false }: { onClose: () => void; narrationAtStart?: boolean }) {
  const settings = useStore(booksAccessibilityStore);
  const [narrationOn, setNarrationOn] = useState(narrationAtStart);
  const bindings = bookPanelBindings(settings, { narrationOn, onToggleNarration: () => setNarrationOn((on) => !on) });
  return <BookAccessibilityPanel {...bindings} onClose={onClose} />;
}

function renderPanel(narrationAtStart = false) {
  const onClose = vi.fn();
  render(<WiredPanel onClose={onClose} narrationAtStart={narrationAtStart} />);
  return onClose;
}

const group = (name: string) => screen.getByRole('group', { name });
const stepButton = (name: string, sign: '−' | '+') =>
  within(group(name)).getByRole('button', { name: `${name}: ${sign === '+' ? 'más' : 'menos'}` });
const slider = (name: string) => screen.getByRole('slider', { name });
const contrastButton = (description: string) => screen.getByRole('button', { name: description });
const pressedContrast = () =>
  ['Contraste Normal: colores de siempre', 'Contraste Sepia: fondo sepia cálido con texto negro', 'Contraste Papel: fondo de papel antiguo con texto negro',
    'Contraste Noche: fondo oscuro con texto amarillo', 'Contraste Verde: fondo verde suave con resaltado amarillo']
    .filter((name) => contrastButton(name).getAttribute('aria-pressed') === 'true');

beforeEach(() => {
  booksAccessibilityStore.setState({ ...BOOK_SETTINGS_DEFAULTS });
});

describe('BookAccessibilityPanel', () => {
  it('shows the defaults: fixed view, level Normal, values and their labels', () => {
    renderPanel();
    const dialog = screen.getByRole('dialog', { name: 'Opciones de Lectura' });
    expect(within(dialog).getByText('Modo actual:')).toBeInTheDocument();
    expect(within(dialog).getByText('Vista Fija')).toBeInTheDocument();
    expect(pressedContrast()).toEqual(['Contraste Normal: colores de siempre']);
    expect(contrastButton('Contraste Noche: fondo oscuro con texto amarillo')).toHaveAttribute('title', 'Contraste Noche: fondo oscuro con texto amarillo');
    expect(contrastButton('Contraste Noche: fondo oscuro con texto amarillo')).toHaveTextContent('Aa');
    expect(screen.getByText('Normal', { selector: 'span' })).toBeInTheDocument();
    expect(
      [['Tamaño del Texto', '18px'], ['Zoom del Lector', '80%'], ['Fondo del Texto', '0%'],
        ['Velocidad del Audio', '1.0×'], ['Tamaño de la Imagen', '1.0×']]
        .map(([name]) => slider(name).getAttribute('aria-valuetext')),
    ).toEqual(['18px', '80%', '0%', '1.0×', '1.0×']);
    expect(within(group('Tamaño del Texto')).getByText('Muy pequeño')).toBeInTheDocument();
    expect(within(group('Zoom del Lector')).getByText('Pequeño')).toBeInTheDocument();
    expect(within(group('Fondo del Texto')).getByText('Transparente')).toBeInTheDocument();
    expect(screen.getByText(/^Controla el tamaño del libro completo/)).toBeInTheDocument();
    expect(screen.getByText(/^Fondo completamente transparente/)).toBeInTheDocument();
    expect(screen.getByText(/^Vista fija centrada/)).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Montserrat' })).toHaveAttribute('aria-pressed', 'true');
    expect(screen.getByText('Fuente moderna y legible')).toBeInTheDocument();
    expect(screen.getAllByRole('switch').map((toggle) => [toggle.textContent, toggle.getAttribute('aria-checked')])).toEqual([
      ['Narración de Audio: Inactiva', 'false'],
      ['Narración de Actividad: Activa', 'true'],
      ['Videos LSE: Inactivos', 'false'],
    ]);
  });

  it('lays the sliders out in order with the font choice after the zoom note', () => {
    renderPanel();
    const order = [
      ...screen.getAllByRole('group').map((element) => element.getAttribute('aria-label')),
      'font',
    ].sort((a, b) => {
      const at = (name: string | null) =>
        name === 'font' ? screen.getByRole('button', { name: 'Fredoka' }) : group(name ?? '');
      return at(a).compareDocumentPosition(at(b)) & Node.DOCUMENT_POSITION_FOLLOWING ? -1 : 1;
    });
    expect(order).toEqual([
      'Tamaño del Texto', 'Zoom del Lector', 'font', 'Fondo del Texto', 'Velocidad del Audio', 'Tamaño de la Imagen',
    ]);
  });

  it.each<[string, () => void, keyof BookReaderSettings, unknown]>([
    ['contrast button', () => fireEvent.click(contrastButton('Contraste Noche: fondo oscuro con texto amarillo')), 'contrast', 3],
    ['font button', () => fireEvent.click(screen.getByRole('button', { name: 'Fredoka' })), 'fontFamily', 'fredoka'],
    ['text size slider', () => fireEvent.change(slider('Tamaño del Texto'), { target: { value: '30' } }), 'textSize', 30],
    ['text size +', () => fireEvent.click(stepButton('Tamaño del Texto', '+')), 'textSize', 20],
    ['reader zoom slider', () => fireEvent.change(slider('Zoom del Lector'), { target: { value: '1.2' } }), 'readerScale', 1.2],
    ['reader zoom +', () => fireEvent.click(stepButton('Zoom del Lector', '+')), 'readerScale', 0.85],
    ['reader zoom −', () => fireEvent.click(stepButton('Zoom del Lector', '−')), 'readerScale', 0.75],
    ['text background slider', () => fireEvent.change(slider('Fondo del Texto'), { target: { value: '40' } }), 'textBackgroundOpacity', 40],
    ['text background +', () => fireEvent.click(stepButton('Fondo del Texto', '+')), 'textBackgroundOpacity', 10],
    ['audio speed slider', () => fireEvent.change(slider('Velocidad del Audio'), { target: { value: '1.5' } }), 'audioSpeed', 1.5],
    ['audio speed −', () => fireEvent.click(stepButton('Velocidad del Audio', '−')), 'audioSpeed', 0.9],
    ['image size slider', () => fireEvent.change(slider('Tamaño de la Imagen'), { target: { value: '1.3' } }), 'imageScale', 1.3],
    ['image size +', () => fireEvent.click(stepButton('Tamaño de la Imagen', '+')), 'imageScale', 1.1],
    ['activity narration switch', () => fireEvent.click(screen.getByRole('switch', { name: /^Narración de Actividad:/ })), 'activityNarrationOn', false],
    ['sign-language video switch', () => fireEvent.click(screen.getByRole('switch', { name: /^Videos LSE:/ })), 'videoLSEOn', true],
  ])('the %s writes its store field', (_control, use, field, value) => {
    renderPanel();
    use();
    expect(store()[field]).toBe(value);
    expect(settingsOf()).toEqual({ ...BOOK_SETTINGS_DEFAULTS, [field]: value });
  });

  it('shows the new state after a change', () => {
    renderPanel();
    fireEvent.click(contrastButton('Contraste Verde: fondo verde suave con resaltado amarillo'));
    expect(pressedContrast()).toEqual(['Contraste Verde: fondo verde suave con resaltado amarillo']);
    expect(screen.getByText('Verde')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Fredoka' }));
    expect(screen.getByRole('button', { name: 'Fredoka' })).toHaveAttribute('aria-pressed', 'true');
    expect(screen.getByRole('button', { name: 'Montserrat' })).toHaveAttribute('aria-pressed', 'false');
    expect(screen.getByText('Fuente amigable y redondeada')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('switch', { name: /^Videos LSE:/ }));
    expect(screen.getByRole('switch', { name: 'Videos LSE: Activos' })).toHaveAttribute('aria-checked', 'true');
  });

  it('stops the steps at the limits', () => {
    renderPanel();
    expect(stepButton('Tamaño del Texto', '−')).toHaveAttribute('aria-disabled', 'true');
    expect(within(group('Tamaño del Texto')).getByText('Muy pequeño')).toBeInTheDocument();
    set({ textSize: 48, readerScale: 1.5, textBackgroundOpacity: 100, audioSpeed: 2, imageScale: 0.5 });
    expect(stepButton('Tamaño del Texto', '+')).toHaveAttribute('aria-disabled', 'true');
    expect(stepButton('Tamaño del Texto', '−')).not.toHaveAttribute('aria-disabled');
    expect(within(group('Tamaño del Texto')).getByText('Muy grande')).toBeInTheDocument();
    expect(stepButton('Zoom del Lector', '+')).toHaveAttribute('aria-disabled', 'true');
    expect(stepButton('Fondo del Texto', '+')).toHaveAttribute('aria-disabled', 'true');
    expect(within(group('Fondo del Texto')).getByText('Opaco')).toBeInTheDocument();
    expect(stepButton('Velocidad del Audio', '+')).toHaveAttribute('aria-disabled', 'true');
    expect(within(group('Velocidad del Audio')).getByText('2.0×')).toBeInTheDocument();
    expect(stepButton('Tamaño de la Imagen', '−')).toHaveAttribute('aria-disabled', 'true');
    expect(slider('Tamaño de la Imagen')).toHaveAttribute('aria-valuemin', '0.5');
    expect(slider('Tamaño de la Imagen')).toHaveAttribute('aria-valuemax', '2');
    expect(slider('Tamaño de la Imagen')).toHaveAttribute('aria-valuenow', '0.5');
  });

  // At a limit a step keeps the keyboard: disabled, it lost the focus to the next
  // control, whose next press changed another setting.
  it.each([
    { name: 'Tamaño del Texto', sign: '+' as const, at: { textSize: 48 }, said: 'Tamaño del Texto: 48px. Es el máximo.' },
    { name: 'Tamaño del Texto', sign: '−' as const, at: { textSize: 18 }, said: 'Tamaño del Texto: 18px. Es el mínimo.' },
    { name: 'Zoom del Lector', sign: '+' as const, at: { readerScale: 1.5 }, said: 'Zoom del Lector: 150%. Es el máximo.' },
    { name: 'Zoom del Lector', sign: '−' as const, at: { readerScale: 0.6 }, said: 'Zoom del Lector: 60%. Es el mínimo.' },
    { name: 'Fondo del Texto', sign: '+' as const, at: { textBackgroundOpacity: 100 }, said: 'Fondo del Texto: 100%. Es el máximo.' },
    { name: 'Fondo del Texto', sign: '−' as const, at: { textBackgroundOpacity: 0 }, said: 'Fondo del Texto: 0%. Es el mínimo.' },
    { name: 'Velocidad del Audio', sign: '+' as const, at: { audioSpeed: 2 }, said: 'Velocidad del Audio: 2.0×. Es el máximo.' },
    { name: 'Velocidad del Audio', sign: '−' as const, at: { audioSpeed: 0.5 }, said: 'Velocidad del Audio: 0.5×. Es el mínimo.' },
    { name: 'Tamaño de la Imagen', sign: '+' as const, at: { imageScale: 2 }, said: 'Tamaño de la Imagen: 2.0×. Es el máximo.' },
    { name: 'Tamaño de la Imagen', sign: '−' as const, at: { imageScale: 0.5 }, said: 'Tamaño de la Imagen: 0.5×. Es el mínimo.' },
  ])('$name $sign at its limit keeps the focus, changes nothing and says the limit', async ({ name, sign, at, said }) => {
    set(at);
    renderPanel();
    const button = stepButton(name, sign);
    expect(button).toBeEnabled();
    expect(button).toHaveAttribute('aria-disabled', 'true');
    const before = settingsOf();
    button.focus();
    spoken.length = 0;
    await userEvent.keyboard('{Enter}');
    await userEvent.keyboard('{Enter}');
    expect(document.activeElement).toBe(stepButton(name, sign));
    expect(settingsOf()).toEqual(before);
    expect(spoken).toEqual([said, said]);
  });

  it('says each new value, and the limit with the step that reaches it', async () => {
    set({ textSize: 44 });
    renderPanel();
    spoken.length = 0;
    await userEvent.click(stepButton('Tamaño del Texto', '+'));
    await userEvent.click(stepButton('Tamaño del Texto', '+'));
    expect(spoken).toEqual(['Tamaño del Texto: 46px', 'Tamaño del Texto: 48px. Es el máximo.']);
  });

  it('steps an off-grid speed by its step and a near-limit value onto the limit', () => {
    renderPanel();
    set({ audioSpeed: 0.75, textSize: 47 });
    fireEvent.click(stepButton('Velocidad del Audio', '+'));
    expect(store().audioSpeed).toBe(0.85);
    fireEvent.click(stepButton('Tamaño del Texto', '+'));
    expect(store().textSize).toBe(48);
  });

  it.each<[number, string, string, RegExp]>([
    [0.8, '80%', 'Vista Fija', /^Vista fija centrada/],
    [0.85, '85%', 'Navegación', /^Modo navegación activo/],
  ])('reader zoom %s shows %s, %s and its note', (readerScale, shown, badge, note) => {
    renderPanel();
    set({ readerScale });
    expect(within(group('Zoom del Lector')).getByText(shown)).toBeInTheDocument();
    expect(screen.getByText(badge)).toBeInTheDocument();
    expect(screen.getByText(note)).toBeInTheDocument();
  });

  it('switches the page narration, which is not a stored setting', () => {
    renderPanel();
    const before = settingsOf();
    const narration = () => screen.getByRole('switch', { name: /^Narración de Audio:/ });
    fireEvent.click(narration());
    expect(narration()).toHaveAttribute('aria-checked', 'true');
    expect(narration()).toHaveTextContent('Narración de Audio: Activa');
    expect(settingsOf()).toEqual(before);
    fireEvent.click(narration());
    expect(narration()).toHaveAttribute('aria-checked', 'false');
  });

  it('the zoom reset sets only the zoom back to 0.8', () => {
    renderPanel();
    set({ readerScale: 1.3, textSize: 30, contrast: 2 });
    fireEvent.click(within(group('Zoom del Lector')).getByRole('button', { name: 'Restablecer Zoom del Lector' }));
    expect(settingsOf()).toEqual({ ...BOOK_SETTINGS_DEFAULTS, readerScale: 0.8, textSize: 30, contrast: 2 });
  });

  it('the image-size reset restores all nine settings and leaves the narration alone', () => {
    renderPanel(true);
    set({
      contrast: 3, textSize: 40, imageScale: 1.7, readerScale: 1.2, audioSpeed: 1.5,
      textBackgroundOpacity: 60, fontFamily: 'fredoka', activityNarrationOn: false, videoLSEOn: true,
    });
    fireEvent.click(within(group('Tamaño de la Imagen')).getByRole('button', { name: 'Restablecer Tamaño de la Imagen' }));
    expect(settingsOf()).toEqual(BOOK_SETTINGS_DEFAULTS);
    expect(screen.getByRole('switch', { name: /^Narración de Audio:/ })).toHaveAttribute('aria-checked', 'true');
    expect(screen.getAllByRole('button', { name: /^Restablecer / })).toHaveLength(2);
  });

  it('marks no level for a stored contrast outside 0..4 and names it Normal', () => {
    renderPanel();
    set({ contrast: 7 });
    expect(pressedContrast()).toEqual([]);
    expect(screen.getByText('Normal', { selector: 'span' })).toBeInTheDocument();
  });

  it('closes from the backdrop only', () => {
    const onClose = renderPanel();
    fireEvent.click(screen.getByRole('dialog'));
    fireEvent.click(screen.getByText('Opciones de Lectura'));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.click(screen.getByTestId('book-options-backdrop'));
    expect(onClose).toHaveBeenCalledTimes(1);
  });
});
