// A chip a child picks before placing it (a label, a number): an open chip
// is outlined in a blue deep enough for 3:1 on the block's surface in every
// theme (the pale one stood at 2.04:1 on white), the picked one is filled.

/** A chip that can be picked now. */
export const CHIP_OPEN = 'border-blk-primary-500 bg-white text-blk-primary-700 hover:bg-blk-indigo-50';
/** The chip picked now. */
export const CHIP_CHOSEN = 'border-blk-primary-600 bg-blk-primary-600 text-white';
