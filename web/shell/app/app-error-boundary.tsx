import { Component, type ErrorInfo, type ReactNode } from 'react';

/** The page's reload, replaceable in tests (jsdom cannot reload). */
export const pageReload = { reload: () => window.location.reload() };

function RecoveryScreen() {
  const restart = () => {
    window.location.hash = '#/';
    pageReload.reload();
  };
  return (
    <main role="alert" className="flex min-h-screen items-center justify-center bg-shl-page-tint px-6">
      <div className="w-full max-w-md rounded-3xl border border-shl-card-edge bg-blk-surface p-8 text-center shadow-md">
        <img src="/icon-aul.png" alt="" aria-hidden="true" className="mx-auto mb-4 h-16 w-16 rounded-2xl" />
        <h1 className="text-xl font-extrabold text-blk-text-strong">Algo salió mal</h1>
        <p className="mt-2 text-sm leading-relaxed text-blk-text-soft">
          La aplicación encontró un error inesperado. Puedes volver a la biblioteca; tus descargas y tu progreso están
          guardados.
        </p>
        <button
          type="button"
          onClick={restart}
          className="mt-6 min-h-12 w-full rounded-xl bg-blk-primary-600 font-bold text-shl-on-fill hover:brightness-110 focus-visible:ring-2 focus-visible:ring-blk-primary-600 focus-visible:ring-offset-2"
        >
          Volver a la biblioteca
        </button>
      </div>
    </main>
  );
}

interface BoundaryState {
  error: unknown;
}

/** Replaces the whole interface by a recovery screen once rendering fails. */
export class AppErrorBoundary extends Component<{ children: ReactNode }, BoundaryState> {
  state: BoundaryState = { error: null };

  static getDerivedStateFromError(error: unknown): BoundaryState {
    return { error };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error('[ErrorBoundary]', error instanceof Error ? error.message : String(error), info.componentStack);
  }

  render() {
    return this.state.error === null ? this.props.children : <RecoveryScreen />;
  }
}
