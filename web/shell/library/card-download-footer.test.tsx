import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { CatalogItem } from '../../data/catalog';
import { SHELL_DISABLED } from '../../shared/disabled-look';
import { CardDownloadFooter } from './card-download-footer';
import { DownloadAnnouncer } from '../../shared/widgets/download-announcer';
import { StatusRegion } from '../../shared/widgets/status-region';
import type { LibraryCardState } from './library-logic';

const item: CatalogItem = { slug: 'la-yuca', title: 'La Yuca', kind: 'book', sizeEstimate: '' };

function renderFooter(state: LibraryCardState, online: boolean, extra: Partial<CatalogItem> = {}) {
  const onDownload = vi.fn();
  const onCard = vi.fn();
  const view = render(
    <div onClick={onCard}>
      <CardDownloadFooter item={{ ...item, ...extra }} state={state} record={undefined} accent="#1D4DCA" online={online} onDownload={onDownload} />
    </div>,
  );
  return { onDownload, onCard, view };
}

describe('CardDownloadFooter button', () => {
  it.each([
    ['disponible', true, 'Descargar para leer sin internet', true],
    ['disponible', false, 'Necesita internet', false],
    ['error', true, 'Reintentar descarga', true],
    ['error', false, 'Reintentar descarga', false],
  ] as const)('%s, online %s: "%s"', (state, online, label, enabled) => {
    const { onDownload, onCard } = renderFooter(state, online);
    const button = screen.getByRole('button', { name: new RegExp(`^${label}: `) });
    expect(button).toHaveTextContent(label);
    fireEvent.click(button);
    if (enabled) {
      expect(button).toBeEnabled();
      expect(onDownload).toHaveBeenCalledTimes(1);
      expect(onCard).not.toHaveBeenCalled();
    } else {
      expect(button).toBeDisabled();
      expect(onDownload).not.toHaveBeenCalled();
    }
  });

  // Offline it is greyed with the theme's ink and edged with dashes, as every
  // disabled control of the library's screens: a pale ink on a pale ground
  // reads under 4.5:1.
  it.each(['disponible', 'error'] as const)('%s offline: greyed in the library\'s disabled look, never a pale ink', (state) => {
    renderFooter(state, false);
    const button = screen.getByRole('button');
    for (const name of SHELL_DISABLED.split(' ')) expect(button).toHaveClass(name);
    expect(button.className).not.toMatch(/slate-(300|400)|opacity/);
  });

  it('shows nothing for a coming-soon item', () => {
    const { view } = renderFooter('disponible', true, { comingSoon: true });
    expect(view.container.firstElementChild).toBeEmptyDOMElement();
  });

  it('shows a 35 % bar and no percentage before the first event', () => {
    const { view } = renderFooter('descargando', true);
    expect(screen.getByText('Descargando…')).toBeInTheDocument();
    expect(screen.queryByText(/%/)).toBeNull();
    expect(view.container.querySelector<HTMLElement>('[style*="width"]')?.style.width).toBe('35%');
  });
});

describe('DownloadAnnouncer', () => {
  it('says each change in the card status region, and after a delete no longer says "descargado"', () => {
    const region = () => document.querySelector('[data-status-region]')!;
    const card = (state: LibraryCardState) => (
      <StatusRegion>
        <DownloadAnnouncer title="La Yuca" state={state} />
      </StatusRegion>
    );
    const { rerender } = render(card('disponible'));
    expect(region()).toHaveTextContent('');
    rerender(card('descargando'));
    expect(region()).toHaveTextContent('Descargando La Yuca…');
    rerender(card('descargado'));
    expect(region()).toHaveTextContent('La Yuca está descargado y se puede usar sin internet.');
    rerender(card('disponible'));
    expect(region()).toHaveTextContent('La Yuca se borró de este dispositivo.');
  });
});
