import { Link } from '../../shared/routing/router';
import { Icon } from '../../assets/icons/icon';
import type { FasciculoActivity } from '../../data/document-types';
import { FASCICULO_ROUTES } from '../progress/routes';
import { cardStatusText, tileColor, tileNumber } from './overview-logic';

export interface ActivityCardProps {
  fasciculoSlug: string;
  activity: FasciculoActivity;
  /** The sequence colour, when the sequence has one. */
  color?: string;
  completed: boolean;
  savedPage: number | null;
}

export function ActivityCard({ fasciculoSlug, activity, color, completed, savedPage }: ActivityCardProps) {
  const tint = tileColor(color, activity.thumbnailColor);
  const status = cardStatusText({ completed, savedPage }, activity.totalPages);
  return (
    <Link
      to={FASCICULO_ROUTES.activity(fasciculoSlug, activity.slug)}
      className="group flex overflow-hidden bg-blk-surface shadow-[0_1px_6px_0_color-mix(in_srgb,_var(--color-blk-shadow)_5%,_transparent)] transition duration-200 hover:-translate-y-0.5 hover:shadow-lg"
    >
      <div
        aria-hidden="true"
        data-tile
        className="ds-keep ds-act-num relative flex w-28 shrink-0 flex-col items-center justify-center text-blk-on-record-light"
        style={{ backgroundColor: tint }}
      >
        <span className="ds-act-num-n">{tileNumber(activity.number)}</span>
        {activity.label ? <span className="ds-act-num-l">{activity.label}</span> : null}
        {completed ? (
          <Icon name="thumbs_up" variant="filled" size={22} data-thumbs-up className="absolute top-1.5 right-1.5 text-blk-on-record-light" />
        ) : null}
      </div>
      <div className="min-w-0 flex-1 p-4">
        {status !== null && (
          <div className="flex justify-end">
            <span className={completed ? 'text-sm font-bold text-shl-primary' : 'text-sm text-blk-text-muted'}>{status}</span>
          </div>
        )}
        <p className="text-base font-bold text-blk-text-strong transition-colors group-hover:text-blk-emerald-700">{activity.title}</p>
        {activity.description ? <p className="line-clamp-2 text-sm text-blk-text-muted">{activity.description}</p> : null}
      </div>
    </Link>
  );
}
