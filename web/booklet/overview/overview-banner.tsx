import { Link } from '../../shared/routing/router';
import { Icon } from '../../assets/icons/icon';
import type { FasciculoContent } from '../../data/document-types';
import { FASCICULO_ROUTES } from '../progress/routes';
import { overallProgressText, progressPercent } from './overview-logic';

export interface OverviewBannerProps {
  fasciculo: FasciculoContent;
  completed: number;
  total: number;
}

export function OverviewBanner({ fasciculo, completed, total }: OverviewBannerProps) {
  const percent = progressPercent(completed, total);
  return (
    <header style={{ background: 'color-mix(in srgb,var(--color-blk-emerald-700) 9%,var(--color-blk-surface))' }}>
      <div className="mx-auto flex max-w-6xl items-center gap-8 px-4 py-8 sm:px-6 sm:py-10">
        <div className="min-w-0 flex-1">
          <Link
            to={FASCICULO_ROUTES.home()}
            className="inline-flex min-h-[44px] items-center gap-1.5 text-sm font-bold text-blk-navy hover:text-blk-cart-red-light"
          >
            <Icon name="arrow_left" size={16} />
            Biblioteca
          </Link>
          <h1 className="text-3xl font-bold break-words text-shl-slate-900 sm:text-4xl">{fasciculo.title}</h1>
          {fasciculo.description ? <p className="mt-2 max-w-[42rem] text-shl-slate-600">{fasciculo.description}</p> : null}
          <p className="mt-4 text-sm font-bold text-shl-emerald-800">{overallProgressText(completed, total)}</p>
          {total > 0 && (
            <div
              role="progressbar"
              aria-valuenow={percent}
              aria-valuemin={0}
              aria-valuemax={100}
              aria-label={`${fasciculo.title}: avance`}
              className="mt-2 h-2 w-full max-w-sm overflow-hidden bg-blk-surface"
            >
              <div className="h-full bg-shl-emerald-600" style={{ width: `${(completed / total) * 100}%` }} />
            </div>
          )}
        </div>
        {fasciculo.coverImage ? (
          <img
            src={fasciculo.coverImage}
            alt=""
            aria-hidden="true"
            className="hidden w-40 shrink-0 shadow-2xl md:block lg:w-48"
          />
        ) : null}
      </div>
    </header>
  );
}
