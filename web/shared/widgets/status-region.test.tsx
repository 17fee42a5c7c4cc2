// The status region a screen reader listens to: present from the first
// render, one per block, holding the latest verdict only.
import { act, render, screen } from '@testing-library/react';
import { useState } from 'react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { AGAIN, StatusRegion, StatusText, useAnnounce } from './status-region';

const spoken = vi.hoisted(() => [] as string[]);
vi.mock('../announce/announce', () => ({ announce: (text: string) => spoken.push(text) }));
beforeEach(() => {
  spoken.length = 0;
});

const regions = () => Array.from(document.querySelectorAll('[data-status-region]'));
const said = () => regions()[0]?.textContent;

/** Exposes the region's writer to the test. */
let announce: (text: string) => void = () => {};
function Writer() {
  announce = useAnnounce() ?? (() => {});
  return null;
}

describe('StatusRegion', () => {
  it('is one polite, atomic live region from the first render, kept through later renders', () => {
    const { rerender } = render(<StatusRegion><p>uno</p></StatusRegion>);
    const [region] = regions();
    expect(regions()).toHaveLength(1);
    // No status role, which the screen reader says as "statusbar" where it reads the region.
    expect(region).not.toHaveAttribute('role');
    expect(region).toHaveAttribute('aria-live', 'polite');
    expect(region).toHaveAttribute('aria-atomic', 'true');
    expect(region).toBeEmptyDOMElement();
    rerender(<StatusRegion><p>dos</p><p>tres</p></StatusRegion>);
    expect(regions()).toEqual([region]);
  });

  it.each([
    ['a new verdict replaces the old one', '¡Intenta de nuevo!', '¡Muy bien!', true],
    ['the same words twice change nothing, so nothing is said twice by accident', '¡Muy bien!', '¡Muy bien!', false],
    ['the same words with AGAIN are a change, heard again', '¡Intenta de nuevo!', `¡Intenta de nuevo!${AGAIN}`, true],
    ['an empty text empties it', '¡Muy bien!', '', true],
  ])('%s', (_name, before, after, changes) => {
    render(<StatusRegion><Writer /></StatusRegion>);
    const region = regions()[0];
    act(() => announce(before));
    expect(said()).toBe(before);
    const watch = new MutationObserver(() => {});
    watch.observe(region, { childList: true, characterData: true, subtree: true });
    act(() => announce(after));
    expect(watch.takeRecords().length > 0).toBe(changes);
    watch.disconnect();
    expect(said()).toBe(after);
    expect(regions()).toEqual([region]);
  });

  it('a StatusText inside speaks through the region and has no role of its own; when it goes the region empties', () => {
    function Verdict() {
      const [shown, setShown] = useState(true);
      return (
        <>
          {shown && <StatusText text="¡Muy bien!" data-testid="line" />}
          <button type="button" onClick={() => setShown(false)}>Ocultar</button>
        </>
      );
    }
    render(<StatusRegion><Verdict /></StatusRegion>);
    expect(screen.getByTestId('line')).not.toHaveAttribute('role');
    expect(screen.getByTestId('line')).toHaveTextContent('¡Muy bien!');
    expect(said()).toBe('¡Muy bien!');
    act(() => screen.getByRole('button', { name: 'Ocultar' }).click());
    expect(said()).toBe('');
  });

  it('outside every region a StatusText is a status element of its own, or an alert when asked', () => {
    render(
      <>
        <StatusText text="Descargando" />
        <StatusText text="Error" fallbackRole="alert" />
      </>,
    );
    expect(screen.getByRole('status')).toHaveTextContent('Descargando');
    expect(screen.getByRole('alert')).toHaveTextContent('Error');
    expect(regions()).toHaveLength(0);
  });

  it('each block keeps its own region: a verdict in one leaves the other as it was', () => {
    let first: (text: string) => void = () => {};
    function FirstWriter() {
      first = useAnnounce() ?? (() => {});
      return null;
    }
    render(
      <>
        <StatusRegion><FirstWriter /></StatusRegion>
        <StatusRegion><Writer /></StatusRegion>
      </>,
    );
    act(() => first('¡Intenta de nuevo!'));
    act(() => announce('¡Muy bien!'));
    expect(regions().map((r) => r.textContent)).toEqual(['¡Intenta de nuevo!', '¡Muy bien!']);
  });

  it('says through the window each verdict written once the region stands, not what it held when it first showed', () => {
    function Solved({ words }: { words: string }) {
      return <StatusText text={words} />;
    }
    const { rerender } = render(<StatusRegion><Solved words="¡Ya lo resolviste!" /><Writer /></StatusRegion>);
    expect(said()).toBe('¡Ya lo resolviste!');
    expect(spoken).toEqual([]);
    act(() => announce('¡Intenta de nuevo!'));
    act(() => announce('¡Intenta de nuevo!'));
    act(() => announce(`¡Intenta de nuevo!${AGAIN}`));
    act(() => announce(''));
    rerender(<StatusRegion><Solved words="¡Muy bien!" /><Writer /></StatusRegion>);
    expect(spoken).toEqual(['¡Intenta de nuevo!', `¡Intenta de nuevo!${AGAIN}`, '¡Muy bien!']);
  });

  it('a StatusText says the same words again for each new round, and not on a render of the same round', () => {
    const notice = (round: number) => (
      <StatusRegion>
        <StatusText text="Intenta de nuevo" round={round} />
      </StatusRegion>
    );
    const { rerender } = render(<StatusRegion />);
    rerender(notice(1));
    rerender(notice(1));
    rerender(notice(2));
    expect(spoken).toEqual(['Intenta de nuevo', 'Intenta de nuevo']);
    expect(said()).toBe('Intenta de nuevo');
  });
});
