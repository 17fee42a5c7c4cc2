import type { ComponentType } from 'react';
import type { ContentBlock } from '../../data/document-types';
import { ChickIcon, CircleIcon, StarIcon } from './count-icons';
import { pictureColumns, readCountCards, type CountCard, type CountIcon } from './logic';
import { InTextLine } from '../shared/text-line';

const ICONS: Record<CountIcon, ComponentType> = { chick: ChickIcon, star: StarIcon, circle: CircleIcon };

/** "count-card-grid": cards with a numeral and pictures to count. */
export function CountCardGridBlock({ block }: { block: ContentBlock }) {
  const { cards, cols } = readCountCards(block);
  return (
    <div className="grid gap-3 sm:gap-4" style={{ gridTemplateColumns: `repeat(${cols}, minmax(0, 1fr))` }}>
      {cards.map((card, i) => (
        <CountCardView key={i} card={card} />
      ))}
    </div>
  );
}

function CountCardView({ card }: { card: CountCard }) {
  const Icon = ICONS[card.icon];
  return (
    <div data-testid="count-card" className="rounded-xl border-2 border-blk-text-muted bg-white p-2 shadow-sm">
      <div className="relative flex min-h-[180px] items-center justify-center rounded-lg border-2 border-blk-red-400 p-2">
        {card.number !== null && card.number !== undefined && (
          <span className="absolute right-2 top-1 text-3xl font-extrabold text-blk-red-600 sm:text-4xl">{card.number}</span>
        )}
        {/* As the card's flex item, in no line, the pictures made say-all leave the block early. */}
        {card.number !== null && card.count > 0 && (
          <InTextLine>
            <div
              data-testid="pictures"
              className="inline-grid gap-1 align-top"
              style={{ gridTemplateColumns: `repeat(${pictureColumns(card.count)}, 36px)` }}
            >
              {Array.from({ length: card.count }, (_, i) => (
                <Icon key={i} />
              ))}
            </div>
          </InTextLine>
        )}
      </div>
    </div>
  );
}
