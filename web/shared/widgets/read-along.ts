import type { PageAudioValue } from '../audio/page-audio';

/**
 * The clip a read-along text follows: its own button's clip once used; else
 * the page narration's clip while it plays this text's source; else, for a
 * text without a source of its own, the page's title clip.
 */
export function chooseReadAlongClip(
  ownClip: HTMLAudioElement | null,
  audioSrc: string | null | undefined,
  page: PageAudioValue,
): HTMLAudioElement | null {
  if (ownClip) return ownClip;
  if (audioSrc) return page.currentSource === audioSrc ? page.currentSourceAudio : null;
  return page.titleAudio;
}

function beforeQuery(src: string): string {
  const cut = src.indexOf('?');
  return cut < 0 ? src : src.slice(0, cut);
}

/** As above for a paragraph box: sources compared without their query, and no title fallback. */
export function chooseParagraphClip(
  ownClip: HTMLAudioElement | null,
  audioSrc: string,
  page: PageAudioValue,
): HTMLAudioElement | null {
  if (ownClip) return ownClip;
  if (page.currentSource !== null && beforeQuery(page.currentSource) === beforeQuery(audioSrc)) {
    return page.currentSourceAudio;
  }
  return null;
}
