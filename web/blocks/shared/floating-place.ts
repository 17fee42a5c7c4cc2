/**
 * Where the round floating buttons (the alphabet, a referenced activity, a
 * book) stand. In a narrow window they rise above the page-turn buttons, which
 * sit near the bottom there; the page keeps room below for them
 * (activity-page.css).
 */
export const FLOATING_PLACE =
  'fixed bottom-[8rem] right-3 z-40 flex h-[6.5rem] w-[6.5rem] items-center justify-center rounded-full sm:bottom-[5.5rem] sm:right-5 sm:h-[7.5rem] sm:w-[7.5rem]';
