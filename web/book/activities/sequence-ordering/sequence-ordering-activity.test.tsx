import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, installFakeAudio } from '../../../shared/audio/fake-audio';
import type { BookActivity } from '../../../data/document-types';
import { SAMPLE_MEDIA_BASE, sampleBookActivity } from '../framework/sample-activities';
import type { BookActivityComponentProps } from '../framework/types';
import { SequenceOrderingActivity } from './sequence-ordering-activity';
import { liveRegion } from '../../../shared/testing/live-region';

const sceneRecord = (id: number, correctOrder: number) => ({
  id,
  image: `scene-${id}.jpg`,
  description: `Texto ${id}`,
  correctOrder,
});

const sequenceActivity = (id: number, scenes = [11, 12, 13, 14].map((s, i) => sceneRecord(s, i + 1))) =>
  ({
    id,
    type: 'sequence_ordering',
    title: `Orden ${id}`,
    content: { instructions: 'Ordena las escenas.', scenes },
    audioSegments: [],
    interactiveAudios: { scenes: { 11: 'a11.mp3', 12: 'a12.mp3' } },
    interactiveVideos: {
      instructions: 'instr.webm',
      feedback: { correct: 'right.webm', incorrect: 'wrong.webm' },
      scenes: { 11: 'v11.webm' },
    },
    feedbackAudios: { correct: 'bien.mp3', incorrect: 'mal.mp3' },
  }) as BookActivity;

function props(activity: BookActivity, extra: Partial<BookActivityComponentProps> = {}): BookActivityComponentProps {
  return {
    activity,
    currentPage: 0,
    totalPages: 3,
    activitiesIndexPage: -1,
    onChangePage: vi.fn(),
    activityNarrationOn: true,
    ...extra,
  };
}

const poolPicture = (id: number | string) => screen.getByRole('img', { name: `Escena: ${id}` }).closest('button')!;
const poolText = (text: string) => within(screen.getByTestId('text-pool')).getByRole('button', { name: text });
const slot = (number: number) => screen.getByTestId(`sequence-slot-${number}`);
const slotVerdicts = () => [1, 2, 3, 4].map((n) => slot(n).querySelector('[data-verdict]')?.getAttribute('data-verdict'));
const verdict = () => liveRegion().textContent || null;
const sources = () => FakeAudio.created.map((audio) => audio.src);

function placePictures(ids: number[]) {
  for (const id of ids) fireEvent.click(poolPicture(id));
}
function placeTexts(ids: number[]) {
  for (const id of ids) fireEvent.click(poolText(`Texto ${id}`));
}

let videoPlays: string[];
beforeEach(() => {
  vi.useFakeTimers();
  installFakeAudio();
  // Leaves both pools in scene order.
  vi.spyOn(Math, 'random').mockReturnValue(0.999);
  videoPlays = [];
  vi.spyOn(HTMLMediaElement.prototype, 'play').mockImplementation(function (this: HTMLMediaElement) {
    videoPlays.push(this.getAttribute('src') ?? '');
    return Promise.resolve();
  });
  vi.spyOn(HTMLMediaElement.prototype, 'pause').mockImplementation(() => {});
});
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe('SequenceOrderingActivity', () => {
  it("takes the sample book's scenes by picture, then by text, to the right verdict", () => {
    const activity = sampleBookActivity('sequence_ordering');
    const onComplete = vi.fn();
    render(<SequenceOrderingActivity {...props(activity, { onComplete })} />);
    expect([1, 2, 3, 4].map((n) => slot(n).textContent)).toEqual(['1', '2', '3', '4']);
    expect(screen.queryByTestId('text-pool')).toBeNull();

    const ids = activity.content.scenes.map((scene: { id: string }) => scene.id);
    // The pool's picture names say what each picture shows, never its place in the story.
    for (const id of ids) expect(id).not.toMatch(/\d/);
    placePictures(ids);
    expect(screen.queryByTestId('picture-pool')).toBeNull();
    expect(within(slot(1)).getByRole('img')).toHaveAttribute('alt', activity.content.scenes[0].description);
    expect(within(screen.getByTestId('text-pool')).getAllByRole('button')).toHaveLength(4);

    for (const scene of activity.content.scenes) fireEvent.click(poolText(scene.description));
    expect(verdict()).toBe('¡Muy bien!');
    expect(onComplete).toHaveBeenCalledExactlyOnceWith(true, ids.map((id: string, i: number) => `${id}:${i + 1}`));
    expect(slotVerdicts()).toEqual(['right', 'right', 'right', 'right']);
    expect(screen.queryByRole('button', { name: /^Quitar/ })).toBeNull();

    act(() => vi.advanceTimersByTime(300));
    expect(sources().at(-1)).toBe(`${SAMPLE_MEDIA_BASE}/books/el-pollito-pito/audio/activities/correcto.mp3`);
  });

  it.each([
    ['pictures 2, 1, 3, 4 with their texts', [12, 11, 13, 14], [12, 11, 13, 14], ['wrong', 'wrong', 'right', 'right']],
    ['right pictures with two texts swapped', [11, 12, 13, 14], [11, 12, 14, 13], ['right', 'right', 'wrong', 'wrong']],
  ])('%s give a wrong answer tinted slot by slot', (_label, pictures, texts, perSlot) => {
    const onComplete = vi.fn();
    render(<SequenceOrderingActivity {...props(sequenceActivity(1), { onComplete })} />);
    placePictures(pictures);
    placeTexts(texts);
    expect(verdict()).toBe('¡Intenta de nuevo!');
    expect(slotVerdicts()).toEqual(perSlot);
    expect(onComplete).toHaveBeenCalledWith(false, pictures.map((id, i) => `${id}:${i + 1}`));
    const frames = [1, 2, 3, 4].map((n) => (slot(n).querySelector('[data-verdict]') as HTMLElement).style.borderColor);
    expect(frames).toEqual(perSlot.map((v) => (v === 'right' ? 'var(--color-book-right)' : 'var(--color-book-wrong)')));
    // Each box also carries a mark, so the verdict does not rest on colour.
    expect([1, 2, 3, 4].map((n) => slot(n).querySelector('[data-verdict-mark]')?.textContent)).toEqual(perSlot.map((v) => (v === 'right' ? '✓' : '✗')));
    act(() => vi.advanceTimersByTime(300));
    expect(sources().at(-1)).toBe('mal.mp3');
  });

  it('fills the lowest empty slot after a picture is taken back', () => {
    render(<SequenceOrderingActivity {...props(sequenceActivity(1))} />);
    placePictures([11, 12, 13]);
    fireEvent.click(screen.getByRole('button', { name: 'Quitar la imagen de la casilla 2' }));
    expect(slot(2).textContent).toBe('2');
    // Back in its own place in the pool.
    expect(within(screen.getByTestId('picture-pool')).getAllByRole('img').map((img) => img.getAttribute('alt'))).toEqual([
      'Escena: 12',
      'Escena: 14',
    ]);
    fireEvent.click(poolPicture(14));
    expect(within(slot(2)).getByRole('img')).toHaveAttribute('alt', 'Texto 14');
    expect(slot(4).textContent).toBe('4');
    // A click on the placed picture takes it back too.
    fireEvent.click(within(slot(1)).getByRole('img'));
    expect(slot(1).textContent).toBe('1');
  });

  it('takes texts back until the last one is placed, and pictures no longer', () => {
    render(<SequenceOrderingActivity {...props(sequenceActivity(1))} />);
    placePictures([11, 12, 13, 14]);
    expect(screen.queryByRole('button', { name: /^Quitar la imagen/ })).toBeNull();
    fireEvent.click(within(slot(1)).getByRole('img'));
    expect(within(slot(1)).getByRole('img')).toBeInTheDocument();

    placeTexts([11, 12]);
    expect(within(slot(3)).getByText('?')).toBeInTheDocument();
    fireEvent.click(screen.getByRole('button', { name: 'Quitar el texto de la casilla 1' }));
    expect(within(slot(1)).getByText('?')).toBeInTheDocument();
    fireEvent.click(within(slot(2)).getByRole('button', { name: 'Texto 12' }));
    expect(within(slot(2)).getByText('?')).toBeInTheDocument();
    expect(within(screen.getByTestId('text-pool')).getAllByRole('button').map((b) => b.textContent)).toEqual([
      'Texto 11',
      'Texto 12',
      'Texto 13',
      'Texto 14',
    ]);
  });

  it('colours the text cards by their place in the visible list', () => {
    render(<SequenceOrderingActivity {...props(sequenceActivity(1))} />);
    placePictures([11, 12, 13, 14]);
    expect(poolText('Texto 12').style).toMatchObject({ backgroundColor: 'var(--color-book-green-100)', borderColor: 'var(--color-book-green-300)' });
    placeTexts([11]);
    expect(poolText('Texto 12').style).toMatchObject({ backgroundColor: 'var(--color-book-blue-100)', borderColor: 'var(--color-book-blue-300)' });
  });

  it('with six scenes moves on after four pictures and offers all six texts', () => {
    const scenes = [11, 12, 13, 14, 15, 16].map((id, i) => sceneRecord(id, Math.min(i + 1, 4)));
    render(<SequenceOrderingActivity {...props(sequenceActivity(1, scenes))} />);
    placePictures([11, 12, 13]);
    expect(within(screen.getByTestId('picture-pool')).getAllByRole('img')).toHaveLength(3);
    placePictures([14]);
    expect(screen.queryByTestId('picture-pool')).toBeNull();
    expect(screen.queryByRole('img', { name: 'Escena: 15' })).toBeNull();
    expect(within(screen.getByTestId('text-pool')).getAllByRole('button')).toHaveLength(6);
    placeTexts([15]);
    expect(within(screen.getByTestId('text-pool')).getAllByRole('button')).toHaveLength(5);
  });

  it('with fewer than four scenes never reaches a verdict, and still retries and exits', () => {
    const onChangePage = vi.fn();
    const onComplete = vi.fn();
    render(<SequenceOrderingActivity {...props(sequenceActivity(1, [sceneRecord(1, 1), sceneRecord(2, 2)]), { onChangePage, onComplete })} />);
    placePictures([1, 2]);
    expect(within(screen.getByTestId('picture-pool')).queryAllByRole('img')).toHaveLength(0);
    expect(verdict()).toBeNull();
    fireEvent.click(screen.getByRole('button', { name: 'Reintentar' }));
    expect(screen.getAllByRole('img', { name: /^Escena: / })).toHaveLength(2);
    fireEvent.click(screen.getByRole('button', { name: 'Salir' }));
    expect(onChangePage).toHaveBeenCalledWith(-1);
    expect(onComplete).not.toHaveBeenCalled();
  });

  it('starts again with empty slots and new pools on "Reintentar"', () => {
    render(<SequenceOrderingActivity {...props(sequenceActivity(1))} />);
    placePictures([11, 12, 13, 14]);
    placeTexts([11, 12, 13, 14]);
    expect(verdict()).toBe('¡Muy bien!');

    // Every swap with the first element: 11 12 13 14 -> 12 13 14 11.
    vi.mocked(Math.random).mockReturnValue(0);
    fireEvent.click(screen.getByRole('button', { name: 'Reintentar' }));
    expect(verdict()).toBeNull();
    expect([1, 2, 3, 4].map((n) => slot(n).textContent)).toEqual(['1', '2', '3', '4']);
    expect(within(screen.getByTestId('picture-pool')).getAllByRole('img').map((img) => img.getAttribute('alt'))).toEqual([
      'Escena: 12',
      'Escena: 13',
      'Escena: 14',
      'Escena: 11',
    ]);
  });

  it('starts afresh when another activity of the type is shown', () => {
    const { rerender } = render(<SequenceOrderingActivity {...props(sequenceActivity(1))} />);
    placePictures([11, 12, 13, 14]);
    placeTexts([11, 12, 13, 14]);
    rerender(<SequenceOrderingActivity {...props(sequenceActivity(2))} />);
    expect(verdict()).toBeNull();
    expect(screen.getAllByRole('img', { name: /^Escena: / })).toHaveLength(4);
  });

  it('plays a pool scene clip under the pointer, and its sign clip once sign language is on', () => {
    render(<SequenceOrderingActivity {...props(sequenceActivity(1))} />);
    fireEvent.mouseEnter(poolPicture(11));
    fireEvent.mouseEnter(poolPicture(13));
    expect(sources()).toEqual(['a11.mp3']);
    expect(videoPlays).toEqual([]);

    fireEvent.click(screen.getByRole('button', { name: 'Activar LSE' }));
    fireEvent.mouseEnter(poolPicture(11));
    expect(videoPlays.at(-1)).toBe('v11.webm');

    placePictures([11, 12, 13, 14]);
    fireEvent.mouseEnter(within(slot(1)).getByRole('img'));
    fireEvent.mouseEnter(poolText('Texto 12'));
    expect(sources().at(-1)).toBe('a12.mp3');
    placeTexts([11, 12, 13, 14]);
    act(() => vi.advanceTimersByTime(300));
    expect(videoPlays.at(-1)).toBe('right.webm');
  });

  it('plays no pointer clip with activity narration off', () => {
    render(<SequenceOrderingActivity {...props(sequenceActivity(1), { activityNarrationOn: false })} />);
    fireEvent.mouseEnter(poolPicture(11));
    expect(sources()).toEqual([]);
  });
});
