import { useNavigate } from '../../shared/routing/router';
import { ERROR_ACTION_CLASS, ErrorScreen } from '../../shared/widgets/error-notice';
import { FASCICULO_ROUTES } from '../progress/routes';
import { LOAD_FAILED_TITLE } from './use-loaded-fasciculo';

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
    <ErrorScreen title={LOAD_FAILED_TITLE} message={message}>
      <button type="button" onClick={() => navigate(FASCICULO_ROUTES.home())} className={ERROR_ACTION_CLASS}>
        Volver a la biblioteca
      </button>
    </ErrorScreen>
  );
}
