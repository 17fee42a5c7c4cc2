import type { ReactNode } from 'react';
import { Link } from '../../shared/routing/router';
import clsx from 'clsx';
import type { FasciculoActivity } from '../../data/document-types';
import { AccessibilityIcon, BackArrowIcon, ContentsIcon } from '../../shared/icons/reader-icons';
import { FASCICULO_ROUTES } from '../progress/routes';
import { FullscreenIcon } from './chrome-icons';
import { whiteTextFill } from '../../blocks/shared/record-colour';

export interface ActivityHeaderProps {
  fasciculoSlug: string;
  activity: FasciculoActivity;
  sequenceTitle: string | null;
  sequenceColor?: string;
  evaluationSubtitle: string | null;
  isMenuOpen: boolean;
  isAccessibilityOpen: boolean;
  onMenuToggle: () => void;
  onAccessibilityToggle: () => void;
}

const ROUND_BUTTON = 'flex h-11 w-11 shrink-0 items-center justify-center rounded-full transition-colors';
const INACTIVE_LOOK = 'bg-primary-light text-primary-dark hover:bg-primary hover:text-white';

export interface HeaderToggleButtonProps {
  onClick: () => void;
  label: string;
  isActive?: boolean;
  children: ReactNode;
}

export function HeaderToggleButton({ onClick, label, isActive = false, children }: HeaderToggleButtonProps) {
  return (
    <button
      type="button"
      aria-label={label}
      aria-pressed={isActive}
      onClick={onClick}
      className={clsx(ROUND_BUTTON, isActive ? 'bg-primary text-white' : INACTIVE_LOOK)}
    >
      {children}
    </button>
  );
}

const EVALUATION_TITLE = 'Evaluación de aprendizajes';

/** The pill text of an evaluation page: the sequence's short name, then the fixed title. */
export function evaluationPillText(sequenceTitle: string | null): string {
  if (sequenceTitle === null) return EVALUATION_TITLE;
  const prefix = sequenceTitle.split(':', 1)[0].trim() || sequenceTitle;
  return prefix ? `${prefix}: ${EVALUATION_TITLE}` : EVALUATION_TITLE;
}

function toggleFullscreen() {
  // The webview may refuse either request; the button then simply does nothing.
  try {
    const request = document.fullscreenElement
      ? document.exitFullscreen()
      : document.documentElement.requestFullscreen();
    void request?.catch(() => {});
  } catch {
    /* refused */
  }
}

export function ActivityHeader({
  fasciculoSlug,
  activity,
  sequenceTitle,
  sequenceColor,
  evaluationSubtitle,
  isMenuOpen,
  isAccessibilityOpen,
  onMenuToggle,
  onAccessibilityToggle,
}: ActivityHeaderProps) {
  const isEvaluation = typeof evaluationSubtitle === 'string' && evaluationSubtitle !== '';
  return (
    // Three columns: the outer two share what the title leaves, so a title that fits between them stands
    // centred on the whole bar; a longer one takes the room off-centre and wraps between its words, and
    // the bar grows to hold its lines, rather than cut it.
    <header className="sticky top-0 z-30 grid min-h-16 grid-cols-[1fr_auto_1fr] items-center gap-2 border-b border-border bg-surface px-3 py-2">
      <Link
        to={FASCICULO_ROUTES.fasciculo(fasciculoSlug)}
        aria-label="Volver al fascículo"
        className={clsx(ROUND_BUTTON, INACTIVE_LOOK, 'justify-self-start')}
      >
        <BackArrowIcon />
      </Link>
      <div className="pointer-events-none flex min-w-0 justify-center">
        {isEvaluation ? (
          <p
            data-testid="evaluation-pill"
            className="max-w-[60vw] rounded-full px-4 py-1 text-center text-xs font-bold text-white wrap-anywhere sm:text-sm"
            style={{ backgroundColor: sequenceColor ? whiteTextFill(sequenceColor) : 'var(--color-primary)' }}
          >
            {evaluationPillText(sequenceTitle)}
          </p>
        ) : (
          <p data-testid="header-title" className="max-w-[60vw] text-center text-sm font-bold text-text-primary wrap-anywhere">{sequenceTitle ?? activity.title}</p>
        )}
      </div>
      <div className="relative flex items-center gap-2 justify-self-end">
        <HeaderToggleButton label="Índice de páginas" isActive={isMenuOpen} onClick={onMenuToggle}>
          <ContentsIcon />
        </HeaderToggleButton>
        <HeaderToggleButton label="Configuración de accesibilidad" isActive={isAccessibilityOpen} onClick={onAccessibilityToggle}>
          <AccessibilityIcon />
        </HeaderToggleButton>
        <button type="button" aria-label="Pantalla completa" onClick={toggleFullscreen} className={clsx(ROUND_BUTTON, INACTIVE_LOOK)}>
          <FullscreenIcon />
        </button>
      </div>
    </header>
  );
}
