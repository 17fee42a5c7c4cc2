// Cards told apart by a hue (a pair found, a question to join): a pale ground,
// deep words, and an edge deep enough to stand at 3:1 from the block's surface
// in the light design as in every theme. The lighter shades of the light
// design (amber at 1.67:1 on white) lost the card's edge.
export const HUE_CARDS = {
  violet: 'border-blk-violet-600 bg-blk-violet-50 text-blk-violet-800',
  amber: 'border-blk-amber-600 bg-blk-amber-50 text-blk-amber-800',
  sky: 'border-blk-sky-600 bg-blk-sky-50 text-blk-sky-800',
  fuchsia: 'border-blk-fuchsia-800 bg-blk-fuchsia-50 text-blk-fuchsia-800',
  rose: 'border-blk-rose-600 bg-blk-rose-50 text-blk-rose-800',
  orange: 'border-blk-orange-600 bg-blk-orange-50 text-blk-orange-800',
  green: 'border-blk-right bg-blk-right-soft text-blk-right-strong',
} as const;

export type Hue = keyof typeof HUE_CARDS;
