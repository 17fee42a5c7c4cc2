import { render, screen } from '@testing-library/react';
import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it, vi } from 'vitest';
import type { ContentBlock } from '../../data/document-types';
import { blockComponentFor } from '../block-renderer';
import { MatchingPairsArrowBlock } from './matching-pairs-arrow-block';
import { MatchingPairsBlock } from './matching-pairs-block';
import { MatchingPairsLeftRightBlock } from './matching-pairs-left-right-block';

vi.mock('../../data/accessibility-store', () => import('../../shared/widgets/test-accessibility-store'));

// The same entry the dispatcher's table holds for "matching-pairs".
const TABLE = { 'matching-pairs': { variants: { 'arrow': MatchingPairsArrowBlock, 'left-right': MatchingPairsLeftRightBlock }, fallback: MatchingPairsBlock } };
const pairs = [{ left: 'sol', right: 'Sol', rightAudioSrc: '/sol.mp3' }];

describe('matching-pairs through the dispatcher', () => {
  it.each([
    ['arrow', 'Seleccionar palabra Sol'],
    ['left-right', 'Escuchar Sol'],
    [undefined, 'Seleccionar Sol'],
    ['otra', 'Seleccionar Sol'],
  ])('variant %j mounts its component', (variant, button) => {
    const block: ContentBlock = { type: 'matching-pairs', variant, pairs };
    const Block = blockComponentFor(block, TABLE)!;
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    render(<Block block={block} />);
    expect(errors).not.toHaveBeenCalled();
    errors.mockRestore();
    expect(screen.getByRole('button', { name: button })).toBeInTheDocument();
  });

  it.each([
    ['arrow', 'Seleccionar palabra Sol'],
    ['left-right', 'Escuchar Sol'],
    [undefined, 'Seleccionar Sol'],
  ])('variant %j draws its shuffled items in its first render, before any effect', (variant, button) => {
    const block: ContentBlock = { type: 'matching-pairs', variant, pairs };
    const Block = blockComponentFor(block, TABLE)!;
    expect(renderToStaticMarkup(<Block block={block} />)).toContain(`aria-label="${button}"`);
  });
});
