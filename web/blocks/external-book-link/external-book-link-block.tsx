import { useCallback } from 'react';
import { createPortal } from 'react-dom';
import type { ContentBlock } from '../../data/document-types';
import { stopAudio } from '../../shared/audio/audio-manager';
import { FloatingButton, OverlayFrame, useOverlayToggle } from '../activity-reference/floating-overlay';
import { BOOK_FRAME_SANDBOX, readExternalBookLink } from './logic';

/**
 * "external-book-link": nothing in the page flow; a floating button opens the
 * book's portal page over the whole window. The frame lives only while open,
 * so every opening starts the book afresh.
 */
export function ExternalBookLinkBlock({ block }: { block: ContentBlock }) {
  const { label, frameUrl, coverImageSrc } = readExternalBookLink(block);
  const { open, returned, show, hide } = useOverlayToggle();

  const close = useCallback(() => {
    stopAudio();
    hide();
  }, [hide]);

  // Without a usable book there is nothing to offer.
  if (frameUrl === null) return null;

  const openOverlay = () => {
    stopAudio();
    show();
  };

  return createPortal(
    open ? (
      <OverlayFrame
        icon="book-open"
        title={label ?? ''}
        onClose={close}
        subtitle="Libro digital accesible"
        headerWidth="max-w-[64rem]"
        backFocus="focus-visible:outline-blk-pink-400"
        badge={coverImageSrc !== undefined ? <img src={coverImageSrc} alt="" width={40} height={40} className="h-9 w-9 object-contain" /> : undefined}
        fillBody
      >
        <iframe
          src={frameUrl}
          title={label}
          sandbox={BOOK_FRAME_SANDBOX}
          allow="autoplay; fullscreen"
          className="absolute inset-0 h-full w-full border-0"
        />
      </OverlayFrame>
    ) : (
      <FloatingButton
        icon="book-open"
        label={label}
        onPress={openOverlay}
        takeFocus={returned}
        picture={
          coverImageSrc !== undefined ? (
            <img src={coverImageSrc} alt="" width={104} height={104} className="h-[5.5rem] w-[5.5rem] object-contain drop-shadow sm:h-[6.5rem] sm:w-[6.5rem]" />
          ) : undefined
        }
      />
    ),
    document.body,
  );
}
