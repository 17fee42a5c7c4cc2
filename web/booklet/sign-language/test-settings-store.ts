// Stands in for the persisted settings store in tests: the sign-language
// fields and actions, no database behind them.
import { create } from 'zustand';
import type { SignLanguageMode } from '../../data/accessibility-store';

interface SignLanguageSettings {
  signLanguage: boolean;
  signLanguageExpanded: boolean;
  signLanguageMode: SignLanguageMode;
  toggleSignLanguage(): void;
  toggleSignLanguageExpanded(): void;
}

export const fasciculosAccessibilityStore = create<SignLanguageSettings>()((set) => ({
  signLanguage: false,
  signLanguageExpanded: false,
  signLanguageMode: 'side',
  toggleSignLanguage: () => set((s) => ({ signLanguage: !s.signLanguage })),
  toggleSignLanguageExpanded: () => set((s) => ({ signLanguageExpanded: !s.signLanguageExpanded })),
}));
