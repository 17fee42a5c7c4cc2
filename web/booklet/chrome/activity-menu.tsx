import { useEffect, useRef, useState, type CSSProperties } from 'react';
import { Link } from '../../shared/routing/router';
import clsx from 'clsx';
import { useStore } from 'zustand';
import type { FasciculoActivity, FasciculoSequence } from '../../data/document-types';
import { Icon } from '../../assets/icons/icon';
import { useModalDialog } from '../../shared/focus/modal-dialog';
import { fasciculosProgressStore } from '../progress/progress-store';
import { FASCICULO_ROUTES } from '../progress/routes';
import { CheckMarkIcon } from './chrome-icons';
import { buildMenuCards, cardOfActivity, type MenuCard, type MenuRow } from './menu-logic';

export const MENU_CLOSE_MS = 200;
export const MENU_EASING = 'cubic-bezier(0.25, 0.46, 0.45, 0.94)';

export interface ActivityMenuProps {
  fasciculoSlug: string;
  activities: FasciculoActivity[];
  sequences: FasciculoSequence[];
  currentActivitySlug: string;
  onClose: () => void;
}

export function ActivityMenu({ fasciculoSlug, activities, sequences, currentActivitySlug, onClose }: ActivityMenuProps) {
  const entries = useStore(fasciculosProgressStore, (s) => s.entries);
  const cards = buildMenuCards(fasciculoSlug, activities, sequences, entries);
  const currentCard = cardOfActivity(cards, currentActivitySlug);

  const [expanded, setExpanded] = useState<string | null>(currentCard);
  // Moving to an activity of another sequence opens that sequence's card.
  const [followedCard, setFollowedCard] = useState(currentCard);
  if (followedCard !== currentCard) {
    setFollowedCard(currentCard);
    setExpanded(currentCard);
  }

  const [closing, setClosing] = useState(false);
  const closingRef = useRef(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const onCloseRef = useRef(onClose);
  onCloseRef.current = onClose;
  useEffect(() => () => clearTimeout(timer.current), []);

  const requestClose = () => {
    // Further requests during the slide-out must not restart it.
    if (closingRef.current) return;
    closingRef.current = true;
    setClosing(true);
    timer.current = setTimeout(() => onCloseRef.current(), MENU_CLOSE_MS);
  };

  const dialog = useModalDialog(requestClose);

  const backdropAnimation: CSSProperties = {
    animation: closing ? 'fade-out 200ms ease-in forwards' : 'fade-in 180ms ease-out both',
  };
  const panelAnimation: CSSProperties = {
    animation: closing ? `slide-out-left 200ms ${MENU_EASING} forwards` : `slide-in-left 240ms ${MENU_EASING} both`,
  };

  return (
    <>
      <div aria-hidden="true" data-testid="menu-backdrop" className="fixed inset-0 z-40 bg-black/30" style={backdropAnimation} onClick={requestClose} />
      <div
        {...dialog}
        aria-label="Contenido"
        data-testid="menu-panel"
        data-closing={closing || undefined}
        className="fixed inset-y-0 left-0 z-50 flex w-80 flex-col bg-blk-surface-sunken shadow-2xl"
        style={panelAnimation}
      >
        <div className="flex items-center justify-between border-b border-gray-200 bg-white px-4 py-3">
          <span className="font-bold text-gray-900">Contenido</span>
          <button
            type="button"
            aria-label="Cerrar menú"
            onClick={requestClose}
            className="flex h-9 w-9 items-center justify-center rounded-lg text-gray-600 hover:bg-gray-100"
          >
            <Icon name="close" size={18} />
          </button>
        </div>
        <nav aria-label="Índice de actividades" className="flex flex-1 flex-col gap-3 overflow-y-auto p-3">
          {cards.map((card) => (
            <SequenceCard
              key={card.id}
              card={card}
              fasciculoSlug={fasciculoSlug}
              currentActivitySlug={currentActivitySlug}
              holdsCurrent={card.id === currentCard}
              expanded={card.id === expanded}
              onToggle={() => setExpanded((open) => (open === card.id ? null : card.id))}
              onChoose={requestClose}
            />
          ))}
        </nav>
      </div>
    </>
  );
}

interface SequenceCardProps {
  card: MenuCard;
  fasciculoSlug: string;
  currentActivitySlug: string;
  holdsCurrent: boolean;
  expanded: boolean;
  onToggle: () => void;
  onChoose: () => void;
}

function SequenceCard({ card, fasciculoSlug, currentActivitySlug, holdsCurrent, expanded, onToggle, onChoose }: SequenceCardProps) {
  const headerId = `seq-header-${card.id}`;
  const panelId = `seq-panel-${card.id}`;
  return (
    <section
      className="shrink-0 overflow-hidden rounded-2xl bg-white shadow-sm"
      style={holdsCurrent ? { outline: `2px solid color-mix(in srgb, ${card.color} 20%, transparent)` } : undefined}
    >
      <button
        type="button"
        id={headerId}
        aria-expanded={expanded}
        aria-controls={panelId}
        onClick={onToggle}
        // The card clips at its rounded edges, which the button fills: its ring is drawn inside.
        className="focus-inside flex w-full items-center gap-3 px-3 py-3 text-left"
      >
        {card.number === null ? (
          <span className="flex h-9 w-9 shrink-0 items-center justify-center rounded-lg text-gray-500">
            <Icon name="book_open" size={22} />
          </span>
        ) : (
          <span
            className="flex h-9 w-9 shrink-0 items-center justify-center rounded-lg font-extrabold text-white"
            style={{ backgroundColor: card.color }}
          >
            {card.number}
          </span>
        )}
        <span className="min-w-0 flex-1">
          {card.number !== null && (
            <span className="block text-[11px] font-bold uppercase tracking-wider" style={{ color: card.color }}>
              Secuencia {card.number}
            </span>
          )}
          <span className="block break-words text-sm font-bold text-gray-900">{card.title}</span>
        </span>
        <span className="text-[10px] text-gray-500 tabular-nums" data-testid="sequence-count">
          {card.completedCount}/{card.rows.length}
        </span>
        <span className={clsx('text-gray-400 transition-transform duration-200', expanded && 'rotate-180')}>
          <Icon name="chevron_down" size={18} />
        </span>
      </button>
      <div
        id={panelId}
        role="region"
        aria-labelledby={headerId}
        className="grid transition-[grid-template-rows] duration-300 ease-in-out"
        style={{ gridTemplateRows: expanded ? '1fr' : '0fr' }}
      >
        {/* Collapsed rows stay in place for the height animation but out of reach. */}
        <div className="min-h-0 overflow-hidden" inert={!expanded}>
          <ul className="flex flex-col gap-1 border-t border-gray-100 p-2">
            {card.rows.map((row) => (
              <li key={row.activity.id}>
                <ActivityRow
                  row={row}
                  color={card.color}
                  to={FASCICULO_ROUTES.activity(fasciculoSlug, row.activity.slug)}
                  current={row.activity.slug === currentActivitySlug}
                  onChoose={onChoose}
                />
              </li>
            ))}
          </ul>
        </div>
      </div>
    </section>
  );
}

interface ActivityRowProps {
  row: MenuRow;
  color: string;
  to: string;
  current: boolean;
  onChoose: () => void;
}

function ActivityRow({ row, color, to, current, onChoose }: ActivityRowProps) {
  const showCheck = row.completed && !current;
  const badgeStyle: CSSProperties | undefined = current
    ? undefined
    : showCheck
      ? { backgroundColor: color }
      : { backgroundColor: `color-mix(in srgb, ${color} 15%, transparent)`, color };
  return (
    <Link
      to={to}
      onClick={onChoose}
      aria-current={current ? 'page' : undefined}
      className={clsx(
        'flex items-center gap-3 rounded-xl p-2 transition',
        current ? 'text-white shadow-md' : 'text-gray-800 hover:bg-gray-100 active:scale-[0.99]',
      )}
      style={current ? { backgroundColor: color } : undefined}
    >
      <span
        data-testid="activity-badge"
        className={clsx(
          'flex h-11 w-11 shrink-0 items-center justify-center rounded-xl font-bold',
          current ? 'bg-white/22 text-white' : showCheck && 'text-white',
        )}
        style={badgeStyle}
      >
        {showCheck ? <CheckMarkIcon /> : row.badgeText}
      </span>
      <span className="min-w-0 flex-1">
        <span className={clsx('block text-[11px] font-bold uppercase tracking-wider', current ? 'text-white/75' : 'text-gray-500')}>
          {row.kindLabel}
        </span>
        <span className="block break-words text-sm font-bold">{row.activity.title}</span>
      </span>
    </Link>
  );
}
