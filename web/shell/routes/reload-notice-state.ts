// The words said when the interface came back after its page died, also shown
// on screen (a child who does not hear them sees them) until they are
// dismissed or the child goes to another screen.
import { createStore } from 'zustand/vanilla';

export const reloadNotice = createStore<{ words: string | null }>(() => ({ words: null }));

export const showReloadNotice = (words: string): void => reloadNotice.setState({ words });

export const dismissReloadNotice = (): void => {
  if (reloadNotice.getState().words !== null) reloadNotice.setState({ words: null });
};
