import { render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));
import { PromptLine } from './prompt-line';

describe('PromptLine', () => {
  it('with a clip but no timings is plain text without a listen button', () => {
    render(<PromptLine block={{ type: 'x', prompt: 'Escribe {{tu}} nombre', promptAudioSrc: '/p.mp3' }} />);
    expect(screen.queryByRole('button')).toBeNull();
    expect(screen.getByText('Escribe {{tu}} nombre')).toBeInTheDocument();
  });

  it('with timings reads along and offers "Escuchar instrucción"', () => {
    render(<PromptLine block={{ type: 'x', prompt: 'Escribe', promptAudioSrc: '/p.mp3', promptAudioTimestamps: [{ start: 0, end: 1 }] }} />);
    expect(screen.getByRole('button', { name: 'Escuchar instrucción' })).toBeInTheDocument();
  });
});
