import { useNavigate } from '../../shared/routing/router';
import { Icon } from '../../assets/icons/icon';
import { FASCICULO_ROUTES } from '../progress/routes';

export function OverviewLoading() {
  return (
    <div role="status" className="flex min-h-screen flex-col items-center justify-center gap-4 bg-blk-surface">
      <div className="h-10 w-10 animate-spin rounded-full border-4 border-shl-primary border-t-transparent" />
      <p>Cargando fascículo…</p>
    </div>
  );
}

export function OverviewFailed({ message }: { message: string }) {
  const navigate = useNavigate();
  return (
    <div className="flex min-h-screen flex-col items-center justify-center gap-4 bg-blk-surface p-6 text-center">
      <Icon name="alert" size={40} className="text-shl-amber-500" />
      <p role="alert">{message}</p>
      <button
        type="button"
        onClick={() => navigate(FASCICULO_ROUTES.home())}
        className="min-h-[44px] cursor-pointer bg-blk-navy px-5 font-bold text-shl-on-fill"
      >
        Volver a la biblioteca
      </button>
    </div>
  );
}
