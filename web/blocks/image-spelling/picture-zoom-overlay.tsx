import { useEffect } from 'react';
import { createPortal } from 'react-dom';

/** A picture over the whole window; any click on it, or Escape on its close layer, closes it. */
export function PictureZoomOverlay({ src, alt, onClose }: { src: string; alt: string; onClose: () => void }) {
  useEffect(() => {
    document.body.style.overflow = 'hidden';
    return () => {
      document.body.style.overflow = '';
    };
  }, []);
  return createPortal(
    <div data-picture-zoom className="fixed inset-0 z-[99999] flex items-center justify-center overflow-hidden bg-black/85">
      <button
        type="button"
        aria-label="Cerrar imagen ampliada"
        autoFocus
        onClick={onClose}
        onKeyDown={(e) => {
          if (e.key === 'Escape') onClose();
        }}
        className="absolute inset-0 h-full w-full cursor-zoom-out bg-transparent"
      />
      <img src={src} alt={alt} sizes="70vmin" className="pointer-events-none relative h-[70vmin] w-[70vmin] rounded-2xl object-contain" />
    </div>,
    document.body,
  );
}
