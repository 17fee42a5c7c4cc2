import { act, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const settingsTable = vi.hoisted(() => new Map<string, string>());
vi.mock('../../data/database', () => ({
  getSetting: vi.fn(async (key: string) => settingsTable.get(key) ?? null),
  setSetting: vi.fn(async (key: string, value: string) => void settingsTable.set(key, value)),
}));
const spoken = vi.hoisted(() => [] as string[]);
vi.mock('../../shared/announce/announce', () => ({ announce: (text: string) => spoken.push(text) }));

import {
  ACCESSIBILITY_DEFAULTS,
  fasciculosAccessibilityStore,
  type AccessibilitySettings,
} from '../../data/accessibility-store';
import { AccessibilityPanel, PANEL_CLOSE_MS } from './accessibility-panel';
import { AUDIO_SPEED_ROW, TEXT_RANGE_ROWS, ZOOM_ROW, lowerFirst } from './panel-logic';

const store = () => fasciculosAccessibilityStore.getState();
// The persisted store's setState answers with a promise; act must not wait on it.
const set = (patch: Partial<AccessibilitySettings>) =>
  act(() => {
    fasciculosAccessibilityStore.setState(patch);
  });
const button = (name: string | RegExp) => screen.getByRole('button', { name });
const section = (name: string) => screen.getByRole('region', { name });
const badges = () =>
  screen.getAllByText((_, element) => element?.classList.contains('tabular-nums') ?? false).map((el) => el.textContent);

function renderPanel(props: { hasSignLanguage?: boolean; onClosing?: () => void } = {}) {
  const onClose = vi.fn();
  render(<AccessibilityPanel onClose={onClose} {...props} />);
  return onClose;
}

beforeEach(() => {
  settingsTable.clear();
  fasciculosAccessibilityStore.setState({ ...ACCESSIBILITY_DEFAULTS });
});
afterEach(() => vi.useRealTimers());

describe('AccessibilityPanel', () => {
  it('opens as a labelled dialog with the four sections and the defaults shown', () => {
    renderPanel();
    const dialog = screen.getByRole('dialog', { name: 'Ajustes de accesibilidad' });
    expect(dialog).toHaveAttribute('open');
    expect(within(dialog).getByRole('heading', { name: 'Accesibilidad' })).toBeInTheDocument();
    expect(screen.getAllByRole('region')).toHaveLength(4);
    for (const name of ['Colores y contraste', 'Texto', 'Pantalla', 'Audio']) expect(section(name)).toBeInTheDocument();
    expect(screen.queryAllByTitle('Restablecer')).toEqual([]);
    expect(badges()).toEqual(['Normal', 'Original', '18 px', '0.00 em', '0.00 em', '1.5', '100 %', '1.0×']);
  });

  it.each<[string, string, keyof AccessibilitySettings, unknown]>([
    ['contrast choice', 'Oscuro', 'contrastTheme', 'oscuro'],
    ['font choice', 'Lexend', 'fontFamily', 'lexend'],
    ['font size plus', 'Aumentar tamaño de letra', 'fontSize', 20],
    ['font size minus', 'Reducir tamaño de letra', 'fontSize', 16],
    ['letter spacing plus', 'Aumentar espaciado entre letras', 'letterSpacing', 0.05],
    ['word spacing plus', 'Aumentar espaciado entre palabras', 'wordSpacing', 0.05],
    ['line height minus', 'Reducir interlineado', 'lineHeight', 1.4],
    ['zoom plus', 'Aumentar zoom', 'zoom', 110],
    ['audio speed minus', 'Reducir velocidad de audio', 'audioSpeed', 0.9],
  ])('%s sets its store field', (_name, label, field, value) => {
    renderPanel();
    fireEvent.click(button(label));
    expect(store()[field]).toBe(value);
  });

  it.each<[string, keyof AccessibilitySettings]>([
    ['Imágenes grandes', 'scaleImages'],
    ['Modo lectura', 'readingMode'],
    ['Audio desactivado', 'audioOff'],
    ['Audio automático', 'autoAudio'],
  ])('the switch %s flips %s and shows it', (label, field) => {
    renderPanel();
    const toggle = screen.getByRole('switch', { name: label });
    const before = store()[field];
    expect(toggle).toHaveAttribute('aria-checked', String(before));
    fireEvent.click(toggle);
    expect(store()[field]).toBe(!before);
    expect(toggle).toHaveAttribute('aria-checked', String(!before));
  });

  it.each<[string, keyof AccessibilitySettings, string, unknown]>([
    ['Tamaño de letra', 'fontSize', '23', 24],
    ['Zoom', 'zoom', '133', 130],
    ['Espaciado entre palabras', 'wordSpacing', '0.42', 0.4],
    ['Velocidad de audio', 'audioSpeed', '1.5', 1.5],
  ])('the slider %s snaps what it is given', (label, field, moved, stored) => {
    renderPanel();
    fireEvent.change(screen.getByRole('slider', { name: label }), { target: { value: moved } });
    expect(store()[field]).toBe(stored);
  });

  it('the zoom slider can rest on 100', () => {
    renderPanel();
    const slider = screen.getByRole('slider', { name: 'Zoom' });
    expect(slider).toHaveAttribute('min', '75');
    expect(slider).toHaveAttribute('max', '150');
    expect((100 - Number(slider.getAttribute('min'))) % Number(slider.getAttribute('step'))).toBe(0);
    expect(slider).toHaveValue('100');
  });

  it('holds the steppers at the limits and steps from off-grid values', () => {
    renderPanel();
    set({ zoom: 80 });
    fireEvent.click(button('Reducir zoom'));
    expect(store().zoom).toBe(75);
    expect(button('Reducir zoom')).toHaveAttribute('aria-disabled', 'true');
    set({ zoom: 125 });
    fireEvent.click(button('Aumentar zoom'));
    expect(store().zoom).toBe(140);
    fireEvent.click(button('Aumentar zoom'));
    expect(store().zoom).toBe(150);
    expect(button('Aumentar zoom')).toHaveAttribute('aria-disabled', 'true');
    set({ letterSpacing: 0.35, fontSize: 12 });
    expect(button('Aumentar espaciado entre letras')).toHaveAttribute('aria-disabled', 'true');
    expect(button('Reducir tamaño de letra')).toHaveAttribute('aria-disabled', 'true');
    set({ letterSpacing: 0.1 });
    fireEvent.click(button('Aumentar espaciado entre letras'));
    expect(store().letterSpacing).toBe(0.15);
  });

  // At a limit a step keeps the keyboard: disabled, it lost the focus to the next
  // control, whose next press changed another setting. Every stepper of the panel.
  it.each(
    [...TEXT_RANGE_ROWS, ZOOM_ROW, AUDIO_SPEED_ROW].flatMap((row) => [
      { title: row.title, field: row.field, verb: 'Aumentar', value: row.range.max, said: `${row.title}: ${row.format(row.range.max)}. Es el máximo.` },
      { title: row.title, field: row.field, verb: 'Reducir', value: row.range.min, said: `${row.title}: ${row.format(row.range.min)}. Es el mínimo.` },
    ]),
  )('$verb $title at $value keeps the focus, changes nothing and says "$said"', async ({ title, field, verb, value, said }) => {
    set({ [field]: value });
    renderPanel();
    const name = `${verb} ${lowerFirst(title)}`;
    expect(button(name)).toBeEnabled();
    expect(button(name)).toHaveAttribute('aria-disabled', 'true');
    const before = { ...store() };
    button(name).focus();
    spoken.length = 0;
    await userEvent.keyboard('{Enter}');
    await userEvent.keyboard('{Enter}');
    expect(document.activeElement).toBe(button(name));
    expect(store()).toEqual(before);
    expect(spoken).toEqual([said, said]);
  });

  it('shows a value set elsewhere and offers a reset back to the default', () => {
    renderPanel();
    set({ lineHeight: 2, audioSpeed: 0.5 });
    expect(screen.getByText('2.0')).toBeInTheDocument();
    expect(screen.getByText('0.5×')).toBeInTheDocument();
    fireEvent.click(button('Restablecer interlineado'));
    expect(store().lineHeight).toBe(1.5);
    expect(screen.queryByRole('button', { name: 'Restablecer interlineado' })).toBeNull();
  });

  it('describes the chosen theme and resets it to Normal', () => {
    renderPanel();
    fireEvent.click(button('Oscuro'));
    expect(button('Oscuro')).toHaveAttribute('aria-pressed', 'true');
    expect(button('Normal')).toHaveAttribute('aria-pressed', 'false');
    expect(screen.getByText('Fondo oscuro para poca luz o sensibilidad a la luz.')).toBeInTheDocument();
    const reset = button('Restablecer contraste');
    expect(reset).toHaveAttribute('title', 'Restablecer');
    fireEvent.click(reset);
    expect(store().contrastTheme).toBe('normal');
    expect(screen.queryByRole('button', { name: 'Restablecer contraste' })).toBeNull();
  });

  it('names the chosen font and resets to the booklet font', () => {
    renderPanel();
    expect(screen.getByText('Fuente original del fascículo.')).toBeInTheDocument();
    fireEvent.click(button('Andika'));
    expect(within(section('Texto')).getByText('Andika', { selector: '.tabular-nums' })).toBeInTheDocument();
    expect(screen.getByText(/^Letra escolar\. Restablecer vuelve a la fuente original del fascículo\.$/))
      .toBeInTheDocument();
    fireEvent.click(button('Restablecer tipografía'));
    expect(store().fontFamily).toBe('normal');
  });

  it('puts everything back, sign language included, with the reset-all button', () => {
    renderPanel();
    set({ audioOff: true, zoom: 150, contrastTheme: 'amarillo', signLanguage: true, signLanguageMode: 'free' });
    fireEvent.click(button('Restablecer valores predeterminados'));
    const { audioOff, zoom, contrastTheme, signLanguage, signLanguageMode } = store();
    expect({ audioOff, zoom, contrastTheme, signLanguage, signLanguageMode })
      .toEqual({ audioOff: false, zoom: 100, contrastTheme: 'normal', signLanguage: false, signLanguageMode: 'side' });
  });

  it('writes a change to the settings row at once', async () => {
    renderPanel();
    fireEvent.click(button('Aumentar tamaño de letra'));
    await waitFor(() => expect(JSON.parse(settingsTable.get('fasciculos-accessibility') ?? '{}').state?.fontSize).toBe(20));
  });
});

describe('closing', () => {
  it.each([
    ['the close button', () => fireEvent.click(button('Cerrar'))],
    ['the backdrop', () => fireEvent.click(screen.getByTestId('accessibility-backdrop'))],
  ])('%s closes once, after the closing animation', (_name, close) => {
    vi.useFakeTimers();
    const onClosing = vi.fn();
    const onClose = renderPanel({ onClosing });
    close();
    close();
    expect(screen.getByRole('dialog')).toHaveClass('is-closing');
    expect(onClosing).toHaveBeenCalledTimes(1);
    act(() => vi.advanceTimersByTime(PANEL_CLOSE_MS - 1));
    expect(onClose).not.toHaveBeenCalled();
    act(() => vi.advanceTimersByTime(1));
    expect(onClose).toHaveBeenCalledTimes(1);
    act(() => vi.advanceTimersByTime(1000));
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('closes on Escape after its animation, not on clicks inside; controls stay usable while closing', () => {
    vi.useFakeTimers();
    const onClose = renderPanel();
    fireEvent.click(screen.getByRole('dialog'));
    act(() => vi.advanceTimersByTime(1000));
    expect(onClose).not.toHaveBeenCalled();
    fireEvent.keyDown(screen.getByRole('dialog'), { key: 'Escape' });
    fireEvent.click(button('Cerrar'));
    fireEvent.click(button('Aumentar zoom'));
    expect(store().zoom).toBe(110);
    act(() => vi.advanceTimersByTime(PANEL_CLOSE_MS));
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it('calls nobody when the page removes it before the animation ends', () => {
    vi.useFakeTimers();
    const onClose = vi.fn();
    const { unmount } = render(<AccessibilityPanel onClose={onClose} />);
    fireEvent.click(button('Cerrar'));
    unmount();
    act(() => vi.advanceTimersByTime(1000));
    expect(onClose).not.toHaveBeenCalled();
  });
});

describe('sign-language section', () => {
  it('is left out unless asked for', () => {
    renderPanel();
    expect(screen.queryByRole('region', { name: 'Lengua de señas' })).toBeNull();
    expect(screen.queryByRole('switch', { name: 'Videos en lengua de señas' })).toBeNull();
  });

  it('turns the videos on and picks their position when asked for', () => {
    renderPanel({ hasSignLanguage: true });
    const signs = section('Lengua de señas');
    fireEvent.click(within(signs).getByRole('switch', { name: 'Videos en lengua de señas' }));
    expect(store().signLanguage).toBe(true);
    const group = within(signs).getByRole('radiogroup', { name: 'Posición del video de lengua de señas' });
    expect(within(group).getByRole('radio', { name: 'Al lado' })).toHaveAttribute('aria-checked', 'true');
    fireEvent.click(within(group).getByRole('radio', { name: 'Libre' }));
    expect(store().signLanguageMode).toBe('free');
    expect(within(group).getByRole('radio', { name: 'Libre' })).toHaveAttribute('aria-checked', 'true');
  });
});
