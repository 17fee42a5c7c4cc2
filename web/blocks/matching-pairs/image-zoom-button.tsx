import { Search, X } from 'lucide-react';
import { useState } from 'react';
import { createPortal } from 'react-dom';
import { useModalDialog } from '../../shared/focus/modal-dialog';

export interface ImageZoomButtonProps {
  src: string;
  alt: string;
  caption?: string;
  triggerClassName?: string;
}

/** A magnifier over a picture that opens it enlarged; its taps and keys never reach the card beneath. */
export function ImageZoomButton({ src, alt, caption, triggerClassName }: ImageZoomButtonProps) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button
        type="button"
        aria-label={`Ampliar imagen: ${alt}`}
        onClick={(e) => {
          e.stopPropagation();
          e.preventDefault();
          setOpen(true);
        }}
        onKeyDown={(e) => {
          e.stopPropagation();
          if (e.key === 'Enter' || e.key === ' ') {
            e.preventDefault();
            setOpen(true);
          }
        }}
        className={
          'absolute right-1 top-1 z-10 inline-flex h-8 w-8 items-center justify-center rounded-full border border-gray-300 bg-white/90 text-gray-700 shadow-sm' +
          (triggerClassName ? ` ${triggerClassName}` : '')
        }
      >
        <Search size={16} aria-hidden="true" />
      </button>
      {open && <ZoomedImage src={src} alt={alt} caption={caption} onClose={() => setOpen(false)} />}
    </>
  );
}

/** The round close button in the corner of an enlarged picture, its first tab stop. */
export function ZoomCloseButton({ label, onClose }: { label: string; onClose: () => void }) {
  return (
    <button
      type="button"
      aria-label={label}
      onClick={(e) => {
        e.stopPropagation();
        onClose();
      }}
      className="absolute right-4 top-4 z-10 inline-flex h-11 w-11 items-center justify-center rounded-full bg-white/90 text-gray-800"
    >
      <X size={22} aria-hidden="true" />
    </button>
  );
}

function ZoomedImage({ src, alt, caption, onClose }: { src: string; alt: string; caption?: string; onClose: () => void }) {
  const dialog = useModalDialog(onClose, { lockScroll: true });
  return createPortal(
    <div
      {...dialog}
      aria-label={alt}
      onClick={(e) => {
        dialog.onClick(e);
        onClose();
      }}
      className="fixed inset-0 z-50 flex animate-[fade-in-up_0.2s_ease_both] flex-col items-center justify-center bg-black/85 p-4"
    >
      <ZoomCloseButton label="Cerrar imagen" onClose={onClose} />
      <div data-zoom-card onClick={(e) => e.stopPropagation()} className="rounded-xl bg-white p-3 sm:p-4">
        <img src={src} alt={alt} width={1200} height={1200} className="max-h-[78vh] max-w-[88vw] object-contain" />
      </div>
      {caption && (
        <p onClick={(e) => e.stopPropagation()} className="mt-3 text-center text-lg font-semibold text-white/90">
          {caption}
        </p>
      )}
    </div>,
    document.body,
  );
}
