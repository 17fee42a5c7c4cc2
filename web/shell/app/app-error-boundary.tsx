import { Component, type ErrorInfo, type ReactNode } from 'react';

/** The page's reload, replaceable in tests (jsdom cannot reload). */
export const pageReload = { reload: () => window.location.reload() };

function RecoveryScreen() {
  const restart = () => {
    window.location.hash = '#/';
    pageReload.reload();
  };
  return (
    <main role="alert" className="flex min-h-screen items-center justify-center bg-[#EDF2FB] px-6">
      <div className="w-full max-w-md rounded-3xl border border-[#DCE5F5] bg-white p-8 text-center shadow-md">
        <img src="/icon-aul.png" alt="" aria-hidden="true" className="mx-auto mb-4 h-16 w-16 rounded-2xl" />
        <h1 className="text-xl font-extrabold text-[#111827]">Algo salió mal</h1>
        <p className="mt-2 text-sm leading-relaxed text-[#4B5563]">
          La aplicación encontró un error inesperado. Puedes volver a la biblioteca; tus descargas y tu progreso están
          guardados.
        </p>
        <button
          type="button"
          onClick={restart}
          className="mt-6 min-h-12 w-full rounded-xl bg-[#1D4DCA] font-bold text-white hover:brightness-110 focus-visible:ring-2 focus-visible:ring-[#1D4DCA] focus-visible:ring-offset-2 focus-visible:outline-none"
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
