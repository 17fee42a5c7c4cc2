import { createPortal } from 'react-dom';
import { useModalDialog } from '../../shared/focus/modal-dialog';

/** A picture over the whole window; any click on it, or Escape, closes it. */
export function PictureZoomOverlay({ src, alt, onClose }: { src: string; alt: string; onClose: () => void }) {
  const dialog = useModalDialog(onClose, { lockScroll: true });
  return createPortal(
    <div
      {...dialog}
      aria-label={alt}
      data-picture-zoom
      className="fixed inset-0 z-[99999] flex items-center justify-center overflow-hidden bg-black/85"
    >
      <button
        type="button"
        aria-label="Cerrar imagen ampliada"
        onClick={onClose}
        className="absolute inset-0 h-full w-full cursor-zoom-out bg-transparent"
      />
      <img src={src} alt={alt} sizes="70vmin" className="pointer-events-none relative h-[70vmin] w-[70vmin] rounded-2xl object-contain" />
    </div>,
    document.body,
  );
}
