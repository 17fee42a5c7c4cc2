import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { useState } from 'react';
import { createPortal } from 'react-dom';
import { describe, expect, it, vi } from 'vitest';
import { useModalDialog } from './modal-dialog';

function Dialog({ onClose, children }: { onClose: () => void; children?: React.ReactNode }) {
  const dialog = useModalDialog(onClose);
  return createPortal(
    <div {...dialog} aria-label="Panel">
      <button type="button">Uno</button>
      <button type="button" disabled>
        Apagado
      </button>
      <button type="button" onClick={onClose}>
        Cerrar
      </button>
      {children}
    </div>,
    document.body,
  );
}

/** A card that picks itself on Enter, Space and clicks, as the block cards do. */
function Page({ onCardPick = () => {} }: { onCardPick?: () => void }) {
  const [open, setOpen] = useState(false);
  return (
    <div
      role="button"
      aria-label="Tarjeta"
      tabIndex={0}
      onClick={onCardPick}
      onKeyDown={(e) => {
        if (e.key === 'Enter' || e.key === ' ') {
          e.preventDefault();
          onCardPick();
        }
      }}
    >
      <button type="button" onClick={() => setOpen(true)}>
        Abrir
      </button>
      {open && <Dialog onClose={() => setOpen(false)} />}
    </div>
  );
}

describe('useModalDialog', () => {
  it('takes focus, keeps Tab inside both ways and returns focus to the opener on Escape', async () => {
    const user = userEvent.setup();
    render(<Page />);
    await user.click(screen.getByRole('button', { name: 'Abrir' }));
    const dialog = screen.getByRole('dialog', { name: 'Panel' });
    expect(dialog).toHaveAttribute('aria-modal', 'true');
    expect(screen.getByRole('button', { name: 'Uno' })).toHaveFocus();
    await user.tab();
    expect(screen.getByRole('button', { name: 'Cerrar' })).toHaveFocus();
    await user.tab();
    expect(screen.getByRole('button', { name: 'Uno' })).toHaveFocus();
    await user.tab({ shift: true });
    expect(screen.getByRole('button', { name: 'Cerrar' })).toHaveFocus();
    await user.keyboard('{Escape}');
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(screen.getByRole('button', { name: 'Abrir' })).toHaveFocus();
  });

  it.each([['{Enter}'], [' '], ['click']])('%s on a close button closes the dialog and never reaches the card behind', async (how) => {
    const user = userEvent.setup();
    const onCardPick = vi.fn();
    render(<Page onCardPick={onCardPick} />);
    await user.click(screen.getByRole('button', { name: 'Abrir' }));
    onCardPick.mockClear();
    const close = screen.getByRole('button', { name: 'Cerrar' });
    if (how === 'click') await user.click(close);
    else {
      close.focus();
      await user.keyboard(how);
    }
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(onCardPick).not.toHaveBeenCalled();
    expect(screen.getByRole('button', { name: 'Abrir' })).toHaveFocus();
  });

  it('answers Escape and Tab even when focus was left behind it', async () => {
    const user = userEvent.setup();
    render(<Page />);
    await user.click(screen.getByRole('button', { name: 'Abrir' }));
    (document.activeElement as HTMLElement).blur();
    await user.tab();
    expect(screen.getByRole('button', { name: 'Uno' })).toHaveFocus();
    (document.activeElement as HTMLElement).blur();
    await user.keyboard('{Escape}');
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('lets only the top dialog of two answer Escape, then gives focus back inside the first', async () => {
    const user = userEvent.setup();
    const outer = vi.fn();
    function Nested() {
      const [inner, setInner] = useState(false);
      return (
        <Dialog onClose={outer}>
          <button type="button" onClick={() => setInner(true)}>
            Ampliar
          </button>
          {inner && <Dialog onClose={() => setInner(false)} />}
        </Dialog>
      );
    }
    render(<Nested />);
    await user.click(screen.getByRole('button', { name: 'Ampliar' }));
    expect(screen.getAllByRole('dialog')).toHaveLength(2);
    await user.keyboard('{Escape}');
    expect(screen.getAllByRole('dialog')).toHaveLength(1);
    expect(outer).not.toHaveBeenCalled();
    expect(screen.getByRole('button', { name: 'Ampliar' })).toHaveFocus();
  });

  it('gives focus to the opener drawn again when the dialog took its place', async () => {
    const user = userEvent.setup();
    function Floating() {
      const [open, setOpen] = useState(false);
      return open ? (
        <Dialog onClose={() => setOpen(false)} />
      ) : (
        <button type="button" onClick={() => setOpen(true)}>
          Abrir
        </button>
      );
    }
    render(<Floating />);
    await user.click(screen.getByRole('button', { name: 'Abrir' }));
    await user.keyboard('{Escape}');
    await waitFor(() => expect(screen.getByRole('button', { name: 'Abrir' })).toHaveFocus());
  });
});
