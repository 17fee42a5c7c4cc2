// The sample book's own "phrase_classification" record.
import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FakeAudio, installFakeAudio } from '../../../shared/audio/fake-audio';
import { PhraseClassificationActivity } from './phrase-classification-activity';
import { SAMPLE_MEDIA_BASE as SAMPLE_MEDIA, builtSampleBookActivity } from '../framework/sample-activities';
import { liveRegion } from '../../../shared/testing/live-region';

beforeEach(() => {
  installFakeAudio();
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe("the sample book's phrase classification", () => {
  it('labels its three phrases inicio, medio and final, and plays its own verdict sound', () => {
    const activity = builtSampleBookActivity('phrase_classification');
    const onComplete = vi.fn();
    render(
      <PhraseClassificationActivity activity={activity} currentPage={5} totalPages={7} activitiesIndexPage={-1} onChangePage={vi.fn()} onComplete={onComplete} />,
    );
    expect(screen.getByRole('heading', { level: 1 })).toHaveTextContent('Inicio, medio o final');
    const groups = screen.getAllByRole('group', { name: /^Clasificar: / });
    expect(groups).toHaveLength(3);

    fireEvent.click(screen.getByRole('button', { name: 'Escuchar: Pito encuentra un nido vacío bajo un árbol grande.' }));
    expect(FakeAudio.created.map((a) => a.src)).toEqual([`${SAMPLE_MEDIA}/books/el-pollito-pito/audio/page-3.mp3`]);

    for (const [group, name] of groups.map((g, i) => [g, ['Inicio del cuento', 'Medio del cuento', 'Final del cuento'][i]] as const)) {
      const button = [...group.querySelectorAll('button')].find((b) => b.getAttribute('aria-label')?.startsWith(`${name} para: `));
      fireEvent.click(button!);
    }
    expect(liveRegion()).toHaveTextContent('¡Muy bien!');
    expect(onComplete).toHaveBeenCalledWith(true, expect.any(Map));
    act(() => vi.advanceTimersByTime(300));
    expect(FakeAudio.created.at(-1)?.src).toBe(`${SAMPLE_MEDIA}/books/el-pollito-pito/audio/activities/correcto.mp3`);
  });
});
