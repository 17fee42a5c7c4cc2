// The sample book's own activity records, each through the renderer and the
// component that the type table gives it.
import { render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { installFakeAudio } from '../../../shared/audio/fake-audio';
import { sampleBookActivities } from '../framework/sample-activities';
import { ACTIVITY_COMPONENTS, activityComponent } from './activity-components';
import { BookActivityRenderer } from './book-activity-renderer';

const SAMPLE = sampleBookActivities();
// A book activity's frame: what stays from one activity to the next.
const FRAME_CONTROLS = ['Salir', 'Reintentar', 'Continuar', 'Anterior', 'Siguiente', 'Activar LSE'];

beforeEach(() => {
  installFakeAudio();
  vi.useFakeTimers();
});
afterEach(() => {
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

describe('ACTIVITY_COMPONENTS', () => {
  it('holds every type of the sample book, which has one activity of each', () => {
    expect(SAMPLE.map((activity) => activity.type).sort()).toEqual(Object.keys(ACTIVITY_COMPONENTS).sort());
  });

  it('has no entry for inherited keys', () => {
    expect(activityComponent('constructor')).toBeUndefined();
    expect(activityComponent('toString')).toBeUndefined();
  });

  it.each(SAMPLE.map((activity) => [activity.type, activity] as const))('renders the sample %s in its frame', (_type, activity) => {
    const position = SAMPLE.indexOf(activity);
    render(
      <BookActivityRenderer activity={activity} currentPage={position} totalPages={SAMPLE.length} onChangePage={vi.fn()} />,
    );
    expect(screen.getByRole('heading', { level: 1, name: activity.title })).toBeInTheDocument();
    expect(screen.getByText(activity.content.instructions.split(' ')[0])).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Salir' })).toBeInTheDocument();
    expect(screen.queryByText('Tipo de Actividad Desconocido')).toBeNull();
  });

  it.each(SAMPLE.map((activity) => [activity.type, activity] as const))(
    'the next %s activity of the same type brings new elements for its choices',
    (_type, activity) => {
      const position = SAMPLE.indexOf(activity);
      const at = (shown: typeof activity) => (
        <BookActivityRenderer activity={shown} currentPage={position} totalPages={SAMPLE.length} onChangePage={vi.fn()} />
      );
      const { rerender } = render(at(activity));
      const before = screen.getAllByRole('button');
      rerender(at({ ...activity, id: activity.id + 1000 }));
      // The frame's own controls stay; every choice is drawn anew.
      const kept = before.filter((b) => b.isConnected).map((b) => b.getAttribute('aria-label') ?? b.textContent);
      expect(kept).toEqual(FRAME_CONTROLS);
    },
  );
});

