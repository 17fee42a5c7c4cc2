import { act, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { CHANGES_SAVED, STORAGE_MESSAGES, dismissStorageNotice, reportChangesSaved, reportStorageProblem } from '../../data/storage-status';
import { StorageNotice } from './storage-notice';

const spoken = vi.hoisted(() => [] as string[]);
vi.mock('../../shared/announce/announce', () => ({ announce: (text: string) => spoken.push(text) }));

afterEach(() => {
  act(() => dismissStorageNotice());
  spoken.length = 0;
});

describe('StorageNotice', () => {
  it('shows and says that changes wait for another program, then says they are saved as it goes', async () => {
    render(<StorageNotice />);
    act(() => reportStorageProblem('unsaved'));
    expect(await screen.findByRole('alert')).toHaveTextContent(STORAGE_MESSAGES.unsaved);
    expect(spoken).toEqual([STORAGE_MESSAGES.unsaved]);
    act(() => reportChangesSaved(true));
    expect(screen.queryByRole('alert')).toBeNull();
    expect(spoken).toEqual([STORAGE_MESSAGES.unsaved, CHANGES_SAVED]);
  });

  it('says nothing more when put away, nor when the lock goes before anyone was told', async () => {
    render(<StorageNotice />);
    act(() => reportStorageProblem('busy'));
    fireEvent.click(await screen.findByRole('button', { name: 'Entendido' }));
    expect(screen.queryByRole('alert')).toBeNull();
    act(() => reportChangesSaved(false));
    expect(spoken).toEqual([STORAGE_MESSAGES.busy]);
  });
});
