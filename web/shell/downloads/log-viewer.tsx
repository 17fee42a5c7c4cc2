import { X } from 'lucide-react';
import { useModalDialog } from '../../shared/focus/modal-dialog';

export interface LogViewerProps {
  /** The log as it was when the viewer opened; it does not follow new entries. */
  text: string;
  onCopy(): void;
  onClear(): void;
  onClose(): void;
}

export function LogViewer({ text, onCopy, onClear, onClose }: LogViewerProps) {
  const dialog = useModalDialog(onClose);
  return (
    <div
      className="fixed inset-0 z-50 flex items-center justify-center bg-blk-shadow/40 p-6"
      onClick={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        {...dialog}
        aria-labelledby="aul-log-viewer-title"
        className="flex max-h-[80vh] w-full max-w-[48rem] flex-col rounded-xl bg-blk-surface shadow-xl"
      >
        <div className="flex items-center gap-2 border-b border-blk-line px-4 py-3">
          <h4 id="aul-log-viewer-title" className="flex-1 text-sm font-bold text-blk-text-strong">
            Logs de diagnóstico
          </h4>
          <button
            type="button"
            onClick={onCopy}
            className="rounded-lg bg-blk-primary-600 px-3 py-1.5 text-xs font-semibold text-shl-on-fill"
          >
            Copiar
          </button>
          <button
            type="button"
            onClick={onClear}
            className="rounded-lg bg-blk-surface-raised px-3 py-1.5 text-xs text-blk-text-body hover:bg-blk-line"
          >
            Borrar
          </button>
          <button type="button" aria-label="Cerrar" onClick={onClose} className="p-1.5 text-blk-text-body">
            <X size={16} aria-hidden="true" />
          </button>
        </div>
        <pre className="flex-1 overflow-auto whitespace-pre-wrap break-words p-4 font-mono text-tag leading-relaxed text-blk-text-body">
          {text}
        </pre>
      </div>
    </div>
  );
}
