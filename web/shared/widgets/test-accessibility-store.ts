// Stands in for the persisted settings store in tests: same selector hook,
// no database behind it.
import { create } from 'zustand';

export const fasciculosAccessibilityStore = create(() => ({ autoAudio: true }));
