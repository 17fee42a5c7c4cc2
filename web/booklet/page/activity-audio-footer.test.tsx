import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { ActivityAudioFooter, type ActivityAudioFooterProps } from './activity-audio-footer';

function renderFooter(over: Partial<ActivityAudioFooterProps> = {}) {
  const props: ActivityAudioFooterProps = {
    activityNumber: 3,
    totalActivities: 12,
    isPlaying: false,
    audioSpeed: 1,
    hasAudio: true,
    onPlayPause: vi.fn(),
    onSeekBack: vi.fn(),
    onSeekForward: vi.fn(),
    onSpeedChange: vi.fn(),
    ...over,
  };
  return { props, ...render(<ActivityAudioFooter {...props} />) };
}

describe('ActivityAudioFooter', () => {
  it('shows the activity position as 3/12 and a range at 25 that cannot be moved', () => {
    renderFooter();
    expect(screen.getByRole('contentinfo')).toHaveTextContent('3/12');
    const range = screen.getByRole('slider', { name: 'Progreso: actividad 3 de 12' });
    expect(range).toHaveValue('25');
    fireEvent.change(range, { target: { value: '80' } });
    expect(range).toHaveValue('25');
  });

  it('each button calls its own prop', () => {
    const { props } = renderFooter();
    fireEvent.click(screen.getByRole('button', { name: 'Retroceder audio' }));
    fireEvent.click(screen.getByRole('button', { name: 'Reproducir audio' }));
    fireEvent.click(screen.getByRole('button', { name: 'Avanzar audio' }));
    expect(props.onSeekBack).toHaveBeenCalledOnce();
    expect(props.onPlayPause).toHaveBeenCalledOnce();
    expect(props.onSeekForward).toHaveBeenCalledOnce();
  });

  it('shows pause while the narration plays', () => {
    renderFooter({ isPlaying: true });
    expect(screen.getByRole('button', { name: 'Pausar audio' })).toBeEnabled();
    expect(screen.queryByRole('button', { name: 'Reproducir audio' })).toBeNull();
  });

  it.each([
    [0.75, '0.75', 1],
    [1.1, '1.1', 1.5],
    [1.5, '1.5', 0.5],
  ])('speed %s shows "%sx" and a press asks for %s', (speed, text, next) => {
    const { props } = renderFooter({ audioSpeed: speed });
    const button = screen.getByRole('button', { name: `Velocidad ${text}x, pulsa para cambiar` });
    expect(button).toHaveTextContent(`${text}x`);
    fireEvent.click(button);
    expect(props.onSpeedChange).toHaveBeenCalledWith(next);
  });

  it('without narration all four buttons are disabled, the speed button included', () => {
    const { props } = renderFooter({ hasAudio: false });
    const buttons = screen.getAllByRole('button');
    expect(buttons).toHaveLength(4);
    buttons.forEach((b) => expect(b).toBeDisabled());
    buttons.forEach((b) => fireEvent.click(b));
    expect(props.onPlayPause).not.toHaveBeenCalled();
    expect(props.onSpeedChange).not.toHaveBeenCalled();
  });
});
