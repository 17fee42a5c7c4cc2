// What the activity page derives from its activity, and where its previous
// and next buttons lead.
import type { ActivityPage, FasciculoActivity } from '../../data/document-types';
import { ACCESSIBILITY_DEFAULTS } from '../../data/accessibility-store';
import { FONT_FAMILIES } from '../../data/reading-choices';
import { type FontFamilyId } from '../../data/reading-presets';
import { DARK_INK, LIGHT_INK, inkGround, recordInk, whiteTextFill } from '../../blocks/shared/record-colour';

/** The page's clips in playing order: entry 0 is the title, entry 1 the instruction. */
export function narrationList(page: ActivityPage | undefined): string[] {
  const audio = page?.audioSrc;
  if (Array.isArray(audio)) return audio;
  return typeof audio === 'string' ? [audio] : [];
}

/** The text of the first "evaluation-header" block of the first page only, else null. */
export function evaluationSubtitle(activity: FasciculoActivity): string | null {
  const first = activity.pages?.[0];
  const header = first?.content?.find((block) => block?.type === 'evaluation-header');
  return typeof header?.text === 'string' ? header.text : null;
}

export function hasSignLanguage(activity: FasciculoActivity): boolean {
  return (activity.pages ?? []).some((page) => (page.videoLSE?.length ?? 0) > 0);
}

/** A page's own choice wins; otherwise the first activity of a booklet gets the rainbow title. */
export function rainbowTitleFor(page: ActivityPage, activity: FasciculoActivity): boolean {
  return page.rainbowTitle ?? activity.number === 1;
}

/** The sign-language panel's key: a new one sends it back to the first clip. */
export function signLanguagePageKey(activitySlug: string, page: ActivityPage | undefined, pageIndex: number): string {
  const id = page?.id;
  return `${activitySlug}-${id === undefined || id === null || id === '' ? pageIndex : id}`;
}

export type PageTurn = { kind: 'page'; index: number } | { kind: 'activity'; slug: string } | null;

/** Back one page, or to the previous activity from the first page; null when disabled. */
export function previousTurn(pageIndex: number, prevActivitySlug: string | null): PageTurn {
  if (pageIndex > 0) return { kind: 'page', index: pageIndex - 1 };
  return prevActivitySlug ? { kind: 'activity', slug: prevActivitySlug } : null;
}

/**
 * On one page, or on to the next activity from the last page (also from an
 * activity without pages); null when disabled.
 */
export function nextTurn(pageIndex: number, pageCount: number, nextActivitySlug: string | null): PageTurn {
  if (pageIndex < pageCount - 1) return { kind: 'page', index: pageIndex + 1 };
  return nextActivitySlug ? { kind: 'activity', slug: nextActivitySlug } : null;
}

/** What a screen reader says when the child moves on from an activity's last page. */
export function finishedActivityWords(title: string): string {
  const words = title.replace(/\s+/g, ' ').trim();
  return words ? `Actividad completada: ${words}.` : 'Actividad completada.';
}

/**
 * The pages to draw, the current one first: with `ahead`, also the next and
 * the previous one, drawn hidden so that a turn to them is only a reveal.
 */
export function pagesToDraw(pageIndex: number, pageCount: number, ahead: boolean): number[] {
  if (pageIndex < 0 || pageIndex >= pageCount) return [];
  if (!ahead) return [pageIndex];
  return [pageIndex, pageIndex + 1, pageIndex - 1].filter((index) => index >= 0 && index < pageCount);
}

/**
 * The custom properties that give the page the sequence colour; null when the
 * theming is off. What stands on that colour (a sequence cover) writes in
 * `--on-sequence`, white or dark by the colour's lightness, and sets it off
 * with `--on-sequence-opposite`; a colour that cannot be judged keeps white.
 * A mid-tone that neither ink reads on grounds the page a shade away from
 * it, just far enough for its ink. The primary colour, which fills buttons
 * that write in white and colours text on white, is the sequence colour
 * darkened as far as white needs.
 */
export function sequenceTheme(
  sequenceColor: string | undefined,
  contrastTheme: string,
): Record<string, string> | null {
  if (!sequenceColor || contrastTheme !== 'normal') return null;
  const ink = recordInk(sequenceColor) ?? LIGHT_INK;
  const fill = whiteTextFill(sequenceColor);
  const primary = {
    primary: fill,
    'primary-light': `color-mix(in srgb, ${sequenceColor} 12%, white)`,
    'primary-dark': `color-mix(in srgb, ${fill}, black 20%)`,
  };
  return {
    '--on-sequence': ink,
    '--on-sequence-opposite': ink === LIGHT_INK ? DARK_INK : LIGHT_INK,
    // Also as --sequence-*, which the block area's return to the light colours keeps (contrast.css).
    ...Object.fromEntries(
      Object.entries(primary).flatMap(([name, value]) => [
        [`--color-${name}`, value],
        [`--sequence-${name}`, value],
      ]),
    ),
    '--color-border-focus': fill,
    backgroundColor: inkGround(sequenceColor),
  };
}

/** The reading font's family for the content area; none keeps the booklet's own. */
export function fontFamilyCss(font: FontFamilyId): string | undefined {
  return FONT_FAMILIES.find((option) => option.value === font)?.css;
}

export interface ReadingSettings {
  fontSize: number;
  letterSpacing: number;
  wordSpacing: number;
  lineHeight: number;
}

/**
 * The content area's reading settings as custom properties, which the style
 * sheet hands on to every text size, line height and spacing inside it (see
 * reading.css). The attributes mark the spacings that differ from none, so
 * the default page keeps its own letter and word spacing untouched.
 */
export function readingStyle({ fontSize, letterSpacing, wordSpacing, lineHeight }: ReadingSettings): {
  style: Record<string, string>;
  attributes: Record<string, string | undefined>;
} {
  return {
    style: {
      fontSize: `${fontSize}px`,
      '--reading-scale': String(fontSize / ACCESSIBILITY_DEFAULTS.fontSize),
      '--reading-leading': String(lineHeight / ACCESSIBILITY_DEFAULTS.lineHeight),
      '--reading-letter-spacing': `${letterSpacing}em`,
      '--reading-word-spacing': `${wordSpacing}em`,
    },
    attributes: {
      'data-letter-spacing': letterSpacing !== 0 ? String(letterSpacing) : undefined,
      'data-word-spacing': wordSpacing !== 0 ? String(wordSpacing) : undefined,
    },
  };
}
