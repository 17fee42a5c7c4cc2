import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../../shared/widgets/audio-paths';
import { DEFAULT_NUMBER_LINE_SUCCESS } from './logic';
import { NumberLineBlock } from './number-line-block';
import { installBlockAudio } from '../shared/test-audio';
import { expectLocked } from '../shared/test-locked';
import { stubResizeObserver } from '../shared/test-resize-observer';

beforeEach(() => {
  installBlockAudio();
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const clips = () => FakeAudio.created.map((a) => a.src);
const field = (n: number) => screen.getByRole('textbox', { name: `Marca ${n}` }) as HTMLInputElement;
const box = (n: number) => screen.getByRole('button', { name: new RegExp(`^Marca ${n}(:|$)`) });
const type = (input: HTMLInputElement, value: string) => fireEvent.change(input, { target: { value } });
const success = () => screen.queryByRole('status');

describe('NumberLineBlock, "fill"', () => {
  const FILL: ContentBlock = { type: 'number-line', start: 0, end: 10, step: 2, mode: 'fill', caption: 'Completa la recta' };

  it('prints the ends and asks for the ticks between, numbered among all ticks', () => {
    render(<NumberLineBlock block={FILL} />);
    expect(screen.getByText('Completa la recta')).toBeInTheDocument();
    expect(screen.getAllByTestId('tick')).toHaveLength(6);
    expect(screen.getAllByRole('textbox').map((f) => f.getAttribute('aria-label'))).toEqual(['Marca 2', 'Marca 3', 'Marca 4', 'Marca 5']);
    expect(screen.getByText('0')).toHaveClass('font-bold');
    expect(screen.getByText('10')).toBeInTheDocument();
    expect(field(3)).toHaveAttribute('inputmode', 'numeric');
    expect(success()).toBeNull();
  });

  it('a right value is praised at once and locks', () => {
    render(<NumberLineBlock block={FILL} />);
    type(field(3), '4');
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
    expectLocked(field(3));
    expect(field(3)).toHaveClass('border-blk-right', 'bg-blk-indigo-50', 'text-blk-primary-700');
  });

  it('every keystroke is judged: a wrong text stays editable and red, emptying is wrong too', () => {
    render(<NumberLineBlock block={{ ...FILL, start: 0, end: 14, step: 6 }} />);
    const twelve = field(3);
    type(twelve, '1');
    expect(twelve).toHaveValue('1');
    expect(twelve).not.toBeDisabled();
    expect(twelve).toHaveClass('border-blk-wrong', 'bg-blk-wrong-soft', 'text-blk-wrong-strong');
    type(twelve, '');
    type(twelve, ' 12 ');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
    expectLocked(twelve);
  });

  it('completes when every open tick is right, playing its success clip once', () => {
    render(<NumberLineBlock block={{ ...FILL, successMessage: '¡Muy bien!', successMessageAudioSrc: '/bravo.mp3' }} />);
    ['2', '4', '6'].forEach((v, i) => type(field(i + 2), v));
    expect(success()).toBeNull();
    type(field(5), '8');
    expect(success()).toHaveTextContent('¡Muy bien!');
    expect(clips()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, '/bravo.mp3']);
  });

  it('a line with every tick printed is complete at mount and says so with its clip', () => {
    render(<NumberLineBlock block={{ ...FILL, end: 2, successMessageAudioSrc: '/bravo.mp3' }} />);
    expect(success()).toHaveTextContent(DEFAULT_NUMBER_LINE_SUCCESS);
    expect(clips()).toEqual(['/bravo.mp3']);
  });

  it('decimal steps expect the written decimal', () => {
    render(<NumberLineBlock block={{ ...FILL, start: 0, end: 0.4, step: 0.1 }} />);
    type(field(4), '0.30000000000000004');
    type(field(4), '0.3');
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
  });

  it('a line that ends between ticks keeps the last tick left of its end', () => {
    render(<NumberLineBlock block={{ ...FILL, end: 9 }} />);
    const ticks = screen.getAllByTestId('tick');
    expect(ticks).toHaveLength(5);
    expect(ticks[4].style.left).toBe('calc(85.3333% + 0.5rem)');
    expect(screen.queryByText('9')).toBeNull();
    expect(screen.getAllByRole('textbox')).toHaveLength(4);
  });
});

describe('NumberLineBlock, "place"', () => {
  const PLACE: ContentBlock = { type: 'number-line', start: 0, end: 10, step: 1, mode: 'place', targets: [3, 7] };
  const bank = () => screen.queryAllByRole('button', { name: /^Ubicar/ }).map((b) => b.textContent);

  it('places a chosen number only on its own tick', () => {
    render(<NumberLineBlock block={{ ...PLACE, successMessageAudioSrc: '/bravo.mp3' }} />);
    expect(screen.getByText('Números para ubicar:')).toBeInTheDocument();
    expect(bank()).toEqual(['3', '7']);
    fireEvent.click(box(4));
    expect(clips()).toEqual([]);

    const seven = screen.getByRole('button', { name: 'Ubicar 7' });
    fireEvent.click(seven);
    expect(seven).toHaveAttribute('aria-pressed', 'true');
    expect(seven).toHaveClass('bg-blk-primary-600', 'text-white');
    fireEvent.click(box(4));
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN]);
    expect(seven).toHaveAttribute('aria-pressed', 'true');
    expect(box(4)).toBeEmptyDOMElement();

    fireEvent.click(box(8));
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE]);
    expect(box(8)).toHaveTextContent('7');
    expectLocked(box(8));
    expect(box(8)).toHaveClass('border-blk-right');
    expect(bank()).toEqual(['3']);
    expect(success()).toBeNull();

    fireEvent.click(box(5));
    expect(clips()).toHaveLength(2);
    fireEvent.click(screen.getByRole('button', { name: 'Ubicar 3' }));
    fireEvent.click(box(4));
    expect(screen.getByText('¡Todos ubicados!')).toBeInTheDocument();
    expect(bank()).toEqual([]);
    expect(success()).toHaveTextContent(DEFAULT_NUMBER_LINE_SUCCESS);
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE, FEEDBACK_WELL_DONE, '/bravo.mp3']);
  });

  it('choosing another number replaces the choice', () => {
    render(<NumberLineBlock block={PLACE} />);
    fireEvent.click(screen.getByRole('button', { name: 'Ubicar 3' }));
    fireEvent.click(screen.getByRole('button', { name: 'Ubicar 7' }));
    expect(screen.getByRole('button', { name: 'Ubicar 3' })).toHaveAttribute('aria-pressed', 'false');
    fireEvent.click(box(8));
    expect(clips()).toEqual([FEEDBACK_WELL_DONE]);
  });

  it('a target that is no tick never leaves the bank', () => {
    render(<NumberLineBlock block={{ ...PLACE, targets: [2.5] }} />);
    fireEvent.click(screen.getByRole('button', { name: 'Ubicar 2.5' }));
    fireEvent.click(box(3));
    fireEvent.click(box(4));
    expect(clips()).toEqual([FEEDBACK_TRY_AGAIN, FEEDBACK_TRY_AGAIN]);
    expect(success()).toBeNull();
  });
});

describe('NumberLineBlock, other content', () => {
  it('without a known mode the boxes ignore presses and the line never completes', () => {
    render(<NumberLineBlock block={{ type: 'number-line', start: 0, end: 4, step: 1, targets: [] }} />);
    expect(screen.queryByText('Números para ubicar:')).toBeNull();
    expect(screen.queryByRole('textbox')).toBeNull();
    fireEvent.click(box(2));
    expect(box(2)).toBeEmptyDOMElement();
    expect(clips()).toEqual([]);
    expect(success()).toBeNull();
  });

  it.each([
    [{ step: 0 }],
    [{ end: 0 }],
    [{ start: undefined }],
  ])('a broken record %j shows only its caption', (fields) => {
    const { container } = render(
      <NumberLineBlock block={{ type: 'number-line', start: 0, end: 10, step: 1, mode: 'fill', caption: 'Recta', ...fields }} />,
    );
    expect(container).toHaveTextContent(/^Recta$/);
  });
});

describe('NumberLineBlock, crowded ticks', () => {
  it('hangs every other tick lower when neighbours stand too close, and back when they have room', async () => {
    const { report } = stubResizeObserver();
    // Each content 45 px wide and 30 high, its left edge at 50 px (crowded) or 60 px (apart) times its place.
    let pitch = 50;
    vi.spyOn(Element.prototype, 'getBoundingClientRect').mockImplementation(function (this: Element) {
      const ticks = [...document.querySelectorAll('[data-tick-content]')];
      const left = ticks.indexOf(this) * pitch;
      return { left, right: left + 45, top: 0, bottom: 30, width: 45, height: 30, x: left, y: 0, toJSON: () => ({}) } as DOMRect;
    });
    render(<NumberLineBlock block={{ type: 'number-line', start: 0, end: 4, step: 1, mode: 'fill' }} />);
    const lower = () => screen.getAllByTestId('tick').map((t) => (t.firstElementChild as HTMLElement).style.height.includes('38px'));
    await report();
    // jsdom letters are 16 px: a gap of 8 px at least; the lower ones hang 30 + 8 px further down.
    expect(lower()).toEqual([false, true, false, true, false]);
    pitch = 60;
    await report();
    expect(lower()).toEqual([false, false, false, false, false]);
  });

  it('widens the strip and scrolls it when even hanging every other tick lower leaves them touching', async () => {
    const { report } = stubResizeObserver();
    // Crowded: contents 45 px wide every 30 px; the area shows `room` px (its padding is 0 here).
    let room = 100;
    vi.spyOn(Element.prototype, 'getBoundingClientRect').mockImplementation(function (this: Element) {
      const left = [...document.querySelectorAll('[data-tick-content]')].indexOf(this) * 30;
      return { left, right: left + 45, top: 0, bottom: 30, width: 45, height: 30, x: left, y: 0, toJSON: () => ({}) } as DOMRect;
    });
    vi.spyOn(HTMLElement.prototype, 'offsetWidth', 'get').mockImplementation(function (this: HTMLElement) {
      return this.matches('[data-tick-content]') ? 45 : 0;
    });
    vi.spyOn(HTMLElement.prototype, 'clientWidth', 'get').mockImplementation(function (this: HTMLElement) {
      return this.matches('.side-scroll') ? room : 0;
    });
    render(<NumberLineBlock block={{ type: 'number-line', start: 0, end: 4, step: 1, mode: 'fill' }} />);
    const strip = () => screen.getAllByTestId('tick')[0].parentElement as HTMLElement;
    await report();
    // Ticks two apart 0.48 of the strip from each other need 45 + 8 px: 111 px.
    expect(strip().style.minWidth).toBe('111px');
    room = 120;
    await report();
    expect(strip().style.minWidth).toBe('');
  });
});
