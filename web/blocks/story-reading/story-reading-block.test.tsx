import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { FakeAudio } from '../../shared/audio/fake-audio';
import { runFrame } from '../../shared/testing/fake-frames';
import { FEEDBACK_TRY_AGAIN, FEEDBACK_WELL_DONE } from '../shared/feedback';
import { installBlockAudio } from '../shared/test-audio';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { StoryReadingBlock } from './story-reading-block';
import { expectLocked } from '../shared/test-locked';

beforeEach(() => {
  vi.useFakeTimers();
  installBlockAudio({ frames: true });
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

const ts = (n: number) => Array.from({ length: n }, (_, i) => ({ start: i, end: i + 0.9 }));
const STORY: ContentBlock = {
  type: 'story-reading',
  title: 'El zorro',
  authorLine: '**Versión libre**',
  paragraphs: ['—Hola —dijo'],
  fullAudioSrc: '/a/cuento.mp3',
  fullAudioTimestamps: ts(6),
  titleAudioTimestamps: ts(2),
  wordCount: {
    items: [
      { phrase: 'zorro', answer: 2 },
      { phrase: 'hola', answer: 1 },
      { phrase: 'dijo', answer: 3 },
    ],
  },
};
const fields = () => screen.getAllByRole('textbox') as HTMLInputElement[];
const typeInto = (i: number, value: string) => fireEvent.change(fields()[i], { target: { value } });
const played = () => FakeAudio.created.map((a) => a.src);
const tick = (ms = 0) => act(() => vi.advanceTimersByTime(ms));
const lit = (container: HTMLElement) => Array.from(container.querySelectorAll('.bg-blk-spoken')).map((e) => e.textContent);

describe('StoryReadingBlock', () => {
  it('read-along form: cleaned texts, one numbering, and the story listen button instead of the title one', () => {
    const { container } = render(<StoryReadingBlock block={STORY} />);
    expect(screen.queryByRole('button', { name: 'Escuchar título' })).toBeNull();
    const numbers = Array.from(container.querySelectorAll('[data-word]')).map((e) => [e.getAttribute('data-word'), e.textContent]);
    expect(numbers).toEqual([
      ['0', 'El'],
      ['1', 'zorro'],
      ['2', 'Versión'],
      ['3', 'libre'],
      ['4', 'Hola'],
      ['5', 'dijo'],
    ]);
    expect(container.querySelector('strong')).toBeNull();
    expect(container.textContent).not.toContain('—');
  });

  it('highlights the spoken word while the story clip plays, and a row clip stops it', () => {
    const { container } = render(<StoryReadingBlock block={STORY} />);
    fireEvent.click(screen.getByRole('button', { name: 'Escuchar el cuento completo' }));
    const clip = FakeAudio.created[0];
    clip.currentTime = 4.2;
    runFrame();
    expect(lit(container)).toEqual(['Hola']);
    typeInto(0, '2');
    runFrame();
    expect(lit(container)).toEqual([]);
    expect(played()).toEqual(['/a/cuento.mp3', FEEDBACK_WELL_DONE]);
  });

  it('without a story clip: paragraphs as stored, bold author name, title read-along button', () => {
    const { container } = render(
      <StoryReadingBlock
        block={{ type: 'story-reading', title: 'El zorro', authorLine: 'Por **Ana**', paragraphs: ['—Hola —dijo'], titleAudioSrc: '/t.mp3', titleAudioTimestamps: ts(2) }}
      />,
    );
    expect(screen.getByRole('button', { name: 'Escuchar título' })).toBeInTheDocument();
    expect(screen.queryByRole('button', { name: 'Escuchar el cuento completo' })).toBeNull();
    expect(container.querySelector('strong')).toHaveTextContent('Ana');
    expect(screen.getByText('—Hola —dijo')).toBeInTheDocument();
    expect(screen.queryByRole('textbox')).toBeNull();
  });

  it('a right digit locks and moves the focus forward; letters are ignored; a wrong digit is wiped after 500 ms', () => {
    render(<StoryReadingBlock block={STORY} />);
    typeInto(0, 'x');
    expect(fields()[0]).toHaveValue('');
    typeInto(0, '2');
    expectLocked(fields()[0]);
    tick(0);
    expect(document.activeElement).toBe(fields()[1]);
    typeInto(1, '7');
    expect(fields()[1]).toHaveAttribute('data-status', 'incorrect');
    expect(fields()[1]).toHaveClass('animate-[shake_0.4s_ease-in-out]');
    tick(499);
    expect(fields()[1]).toHaveValue('7');
    tick(1);
    expect(fields()[1]).toHaveValue('');
    expect(played()).toEqual([FEEDBACK_WELL_DONE, FEEDBACK_TRY_AGAIN]);
  });

  it('the last open row, with an earlier one open, leaves the focus; clearing a wrong digit beats the timer', () => {
    render(<StoryReadingBlock block={STORY} />);
    typeInto(1, '5');
    typeInto(1, '');
    expect(fields()[1]).toHaveAttribute('data-status', 'idle');
    typeInto(1, '1');
    tick(500);
    expect(fields()[1]).toHaveAttribute('data-status', 'correct');
    fields()[2].focus();
    typeInto(2, '3');
    tick(0);
    expect(document.activeElement).toBe(fields()[2]);
    expect(fields()[0]).toHaveAccessibleName('Cantidad de veces: zorro');
  });

  it('draws the picture with its hints', () => {
    render(<StoryReadingBlock block={{ ...STORY, imageSrc: '/i.png', imageAlt: 'Un zorro' }} />);
    const img = screen.getByRole('img', { name: 'Un zorro' });
    expect(img).toHaveAttribute('sizes', '(max-width: 640px) 35vw, 200px');
    expect(img).toHaveAttribute('width', '280');
  });

  it('a malformed record draws without failing', () => {
    expect(() => render(<StoryReadingBlock block={{ type: 'story-reading', wordCount: {} }} />)).not.toThrow();
  });
});
