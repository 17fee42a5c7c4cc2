import { createPortal } from 'react-dom';
import { useModalDialog } from '../../shared/focus/modal-dialog';
import { ZoomCloseButton } from '../matching-pairs/image-zoom-button';

/** A picture over the whole window; its close button, any click on it, or Escape closes it. */
export function PictureZoomOverlay({ src, alt, onClose }: { src: string; alt: string; onClose: () => void }) {
  const dialog = useModalDialog(onClose, { lockScroll: true });
  return createPortal(
    <div
      {...dialog}
      aria-label={alt}
      data-picture-zoom
      onClick={(e) => {
        dialog.onClick(e);
        onClose();
      }}
      className="fixed inset-0 z-[99999] flex cursor-zoom-out items-center justify-center overflow-hidden bg-black/85"
    >
      <ZoomCloseButton label="Cerrar imagen ampliada" onClose={onClose} />
      <img src={src} alt={alt} sizes="70vmin" className="pointer-events-none relative h-[70vmin] w-[70vmin] rounded-2xl object-contain" />
    </div>,
    document.body,
  );
}
