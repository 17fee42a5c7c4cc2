import { useCallback, useEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import { ArrowLeft } from 'lucide-react';
import { usePageLook } from '../../shared/page-look';
import { useModalDialog } from '../../shared/focus/modal-dialog';
import type { ContentBlock } from '../../data/document-types';
import { stopAudio } from '../../shared/audio/audio-manager';
import { AlphabetGridBlock } from '../alphabet-grid/alphabet-grid-block';
import { FLOATING_PLACE } from '../shared/floating-place';
import { ALPHABET_REFERENCE_LABEL, loadReferenceBlock, mascotUrl } from './logic';

// Only its size moves smoothly: a transition of the transform the bounce
// animates restarted from each frame WebKit drew (see FloatingButton).
const FLOATING_BUTTON =
  `${FLOATING_PLACE} ` +
  'border-4 border-blk-pink-300 bg-linear-to-br from-blk-pink-100 to-blk-pink-200 ' +
  'shadow-[0_6px_24px_color-mix(in_srgb,_var(--color-blk-pink-500)_35%,_transparent)] transition-[scale] hover:scale-110 hover:shadow-[0_8px_32px_color-mix(in_srgb,_var(--color-blk-pink-500)_50%,_transparent)] active:scale-90 ' +
  'animate-[gentle-bounce_3s_ease-in-out] motion-safe:animate-[fab-pop-in_0.5s_ease-out_both,gentle-bounce_3s_ease-in-out_0.5s]';

/** A floating mascot button that opens the whole alphabet over the page. */
export function AlphabetReferenceOverlay() {
  const [isOpen, setIsOpen] = useState(false);
  const [referenceBlock, setReferenceBlock] = useState<ContentBlock | null>(null);
  const [isLoading, setIsLoading] = useState(false);
  // Read at the moment of opening, before the state of that render exists.
  const held = useRef<ContentBlock | null>(null);
  const alive = useRef(true);
  useEffect(() => {
    alive.current = true;
    return () => {
      alive.current = false;
    };
  }, []);

  const load = useCallback(() => {
    setIsLoading(true);
    void loadReferenceBlock().then((block) => {
      if (!alive.current) return;
      if (block) {
        held.current = block;
        setReferenceBlock(block);
      }
      setIsLoading(false);
    });
  }, []);

  const open = () => {
    stopAudio();
    setIsOpen(true);
    if (!held.current) load();
  };

  const close = useCallback(() => {
    stopAudio();
    setIsOpen(false);
  }, []);

  const retry = () => {
    held.current = null;
    setReferenceBlock(null);
    load();
  };

  const fab = (
    <button type="button" onClick={open} aria-label={ALPHABET_REFERENCE_LABEL} className={FLOATING_BUTTON} data-floating-button>
      <img
        src={mascotUrl()}
        alt="Abecedario"
        width={104}
        height={104}
        className="h-[5.5rem] w-[5.5rem] drop-shadow-sm sm:h-[6.5rem] sm:w-[6.5rem]"
      />
    </button>
  );

  // Outside the page's zoomed content, so fixed positions relate to the window.
  return createPortal(
    isOpen ? <AlphabetDialog onClose={close} isLoading={isLoading} referenceBlock={referenceBlock} onRetry={retry} /> : fab,
    document.body,
  );
}

interface AlphabetDialogProps {
  onClose: () => void;
  isLoading: boolean;
  referenceBlock: ContentBlock | null;
  onRetry: () => void;
}

function AlphabetDialog({ onClose, isLoading, referenceBlock, onRetry }: AlphabetDialogProps) {
  const dialog = useModalDialog(onClose, { lockScroll: true });
  const look = usePageLook();
  return (
    <div
      {...dialog}
      aria-label="Abecedario"
      data-contrast={look.contrast}
      {...look.attributes}
      style={look.style}
      className={`${look.className} fixed inset-0 z-50 flex flex-col bg-white animate-[slide-up-full_0.35s_cubic-bezier(0.16,1,0.3,1)_both]`}
    >
      {/* The theme re-colours the block colours of what lies inside its root. */}
      <div className="block-colours contents">
        <header className="border-b border-gray-200">
          <div className="mx-auto flex max-w-[56rem] items-center gap-3 px-4 py-3">
            <button
              type="button"
              onClick={onClose}
              aria-label="Volver a la actividad"
              className="inline-flex items-center gap-1 rounded-full px-3 py-2 font-semibold text-gray-700 hover:bg-gray-100"
            >
              <ArrowLeft size={20} aria-hidden="true" />
              <span className="hidden sm:inline">Volver</span>
            </button>
            <img src={mascotUrl()} alt="" width={40} height={40} className="h-10 w-10" />
            <div>
              <h2 className="text-lg font-bold text-gray-800">Abecedario</h2>
              <p className="text-sm text-gray-500">Toca una letra para escucharla</p>
            </div>
          </div>
        </header>
        <div className="flex-1 overflow-y-auto">
          <div className="mx-auto max-w-[56rem] px-4 py-6">
            {isLoading ? (
              <div className="flex justify-center py-10">
                <div
                  role="status"
                  aria-label="Cargando abecedario"
                  className="h-10 w-10 animate-spin rounded-full border-4 border-blk-pink-200 border-t-blk-pink-500"
                />
              </div>
            ) : referenceBlock ? (
              <AlphabetGridBlock block={referenceBlock} />
            ) : (
              <div className="flex flex-col items-center gap-3 py-10 text-center">
                <p className="text-gray-600">No se pudo cargar el abecedario</p>
                <button
                  type="button"
                  onClick={onRetry}
                  className="rounded-full bg-blk-pink-500 px-4 py-2 font-semibold text-white hover:bg-blk-pink-600"
                >
                  Intentar de nuevo
                </button>
              </div>
            )}
          </div>
        </div>
      </div>
    </div>
  );
}
