// The sample book's own "story_ending_choice" record.
import { act, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, installFakeAudio } from '../../../shared/audio/fake-audio';
import { SAMPLE_MEDIA_BASE as SAMPLE_MEDIA, builtSampleBookActivity } from '../framework/sample-activities';
import { StoryEndingChoiceActivity } from './story-ending-choice-activity';
import { liveRegion } from '../../../shared/testing/live-region';

beforeEach(() => {
  installFakeAudio();
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe("the sample book's story ending", () => {
  it('offers its two endings with the chick beside them, and any pick is right', () => {
    const activity = builtSampleBookActivity('story_ending_choice');
    const onComplete = vi.fn();
    const { container } = render(
      <StoryEndingChoiceActivity activity={activity} currentPage={6} totalPages={7} activitiesIndexPage={-1} onChangePage={vi.fn()} onComplete={onComplete} />,
    );
    const rows = within(screen.getByRole('list', { name: 'Finales posibles' })).getAllByRole('listitem');
    expect(rows).toHaveLength(2);
    expect(container.querySelector('img')).toHaveAttribute('src', `${SAMPLE_MEDIA}/books/el-pollito-pito/images/activities/pollito.png`);

    fireEvent.click(screen.getByRole('button', { name: 'Escuchar el final 1' }));
    expect(FakeAudio.created.map((a) => a.src)).toEqual([`${SAMPLE_MEDIA}/books/el-pollito-pito/audio/activities/ending-1.mp3`]);

    fireEvent.click(screen.getByRole('button', { name: 'Pito lleva maíz a su mamá.' }));
    expect(liveRegion()).toHaveTextContent('¡Muy bien!');
    expect(onComplete).toHaveBeenCalledWith(true, 2);
    // The last activity of the book: nothing to continue to.
    expect(screen.getByRole('button', { name: 'Continuar' })).toBeDisabled();
    act(() => vi.advanceTimersByTime(300));
    expect(FakeAudio.created.at(-1)?.src).toBe(`${SAMPLE_MEDIA}/books/el-pollito-pito/audio/activities/correcto.mp3`);
  });
});
