import { useCallback, useEffect, useRef, useState } from 'react';
import { createPortal } from 'react-dom';
import type { ContentBlock } from '../../data/document-types';
import { stopAudio } from '../../shared/audio/audio-manager';
import { ChildBlocks } from '../shared/child-blocks';
import { FloatingButton, OverlayFrame, useOverlayToggle } from './floating-overlay';
import { readReferencedPage, referenceIcon, referencePath } from './logic';

/** The body of the referenced document, or null for anything unusable. */
async function loadReferencedPage(path: string | null) {
  if (path === null) return null;
  try {
    // The status is not looked at: a JSON body with a first page is shown either way.
    const response = await fetch(path);
    return readReferencedPage(await response.json());
  } catch {
    return null;
  }
}

/**
 * "activity-reference-button": a floating button that opens the first page
 * of another activity over the whole window, drawn by the same dispatcher.
 */
export function ActivityReferenceButtonBlock({ block }: { block: ContentBlock }) {
  const label = typeof block.label === 'string' ? block.label : undefined;
  const icon = referenceIcon(block.icon);
  const { open, returned, show, hide } = useOverlayToggle();
  const [blocks, setBlocks] = useState<ContentBlock[] | null>(null);
  const [title, setTitle] = useState(label ?? '');
  const [loading, setLoading] = useState(false);
  const [failed, setFailed] = useState(false);
  // A request outlives a closed overlay, not the block.
  const mounted = useRef(true);
  const inFlight = useRef(false);
  useEffect(() => {
    mounted.current = true;
    return () => {
      mounted.current = false;
    };
  }, []);

  const load = useCallback(() => {
    if (inFlight.current) return;
    inFlight.current = true;
    setLoading(true);
    setFailed(false);
    void loadReferencedPage(referencePath(block.fasciculoSlug, block.targetSlug)).then((page) => {
      inFlight.current = false;
      if (!mounted.current) return;
      if (page) {
        setBlocks(page.blocks);
        if (page.title) setTitle(page.title);
      } else {
        setFailed(true);
      }
      setLoading(false);
    });
  }, [block.fasciculoSlug, block.targetSlug]);

  const openOverlay = () => {
    stopAudio();
    show();
    if (blocks === null) load();
  };

  const close = useCallback(() => {
    stopAudio();
    hide();
  }, [hide]);

  const retry = () => {
    setBlocks(null);
    stopAudio();
    load();
  };

  let body;
  if (loading) {
    body = (
      <div className="flex justify-center py-12">
        <div data-spinner className="h-10 w-10 animate-spin rounded-full border-4 border-blk-pink-200 border-t-blk-pink-500" />
      </div>
    );
  } else if (failed) {
    body = (
      <div className="flex flex-col items-center gap-4 py-12 text-center">
        <p className="font-medium text-blk-text-muted">No se pudo cargar el contenido</p>
        <button type="button" onClick={retry} className="rounded-xl bg-blk-pink-100 px-4 py-2 font-semibold text-blk-pink-700 hover:bg-blk-pink-200">
          Intentar de nuevo
        </button>
      </div>
    );
  } else if (blocks !== null) {
    body = <ChildBlocks blocks={blocks} />;
  }

  return createPortal(
    open ? (
      <OverlayFrame icon={icon} title={title} onClose={close}>
        {body}
      </OverlayFrame>
    ) : (
      <FloatingButton icon={icon} label={label} onPress={openOverlay} takeFocus={returned} />
    ),
    document.body,
  );
}
