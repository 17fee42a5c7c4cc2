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
      className="fixed inset-0 z-50 flex items-center justify-center bg-black/40 p-6"
      onClick={(event) => {
        if (event.target === event.currentTarget) onClose();
      }}
    >
      <div
        {...dialog}
        aria-labelledby="aul-log-viewer-title"
        className="flex max-h-[80vh] w-full max-w-[48rem] flex-col rounded-xl bg-white shadow-xl"
      >
        <div className="flex items-center gap-2 border-b border-[#e5e7eb] px-4 py-3">
          <h4 id="aul-log-viewer-title" className="flex-1 text-sm font-bold text-[#111827]">
            Logs de diagnóstico
          </h4>
          <button
            type="button"
            onClick={onCopy}
            className="rounded-lg bg-[#1D4DCA] px-3 py-1.5 text-xs font-semibold text-white"
          >
            Copiar
          </button>
          <button
            type="button"
            onClick={onClear}
            className="rounded-lg bg-[#f3f4f6] px-3 py-1.5 text-xs text-[#374151] hover:bg-[#e5e7eb]"
          >
            Borrar
          </button>
          <button type="button" aria-label="Cerrar" onClick={onClose} className="p-1.5 text-[#374151]">
            <X size={16} aria-hidden="true" />
          </button>
        </div>
        <pre className="flex-1 overflow-auto whitespace-pre-wrap break-words p-4 font-mono text-[11px] leading-relaxed text-[#374151]">
          {text}
        </pre>
      </div>
    </div>
  );
}
