// Every icon of the application. The shell's own icons live apart
// (`shell-icons.ts`) so the first screen does not load the whole set.
import { buildIcons, F, S, dot, ring, B24, B30, B32, B41, B48, B50, B64, B960, type Drawing, type IconEntry } from './draw';
import { SHELL_ICONS } from './shell-icons';

export type { IconEntry, IconVariant } from './draw';

const eye = 'M2 12s3.6-6.5 10-6.5S22 12 22 12s-3.6 6.5-10 6.5S2 12 2 12z' + ring(12, 12, 3);
const handset =
  'M6.6 2.5h3l1.5 4.5-2.2 1.6a11 11 0 0 0 6.5 6.5l1.6-2.2 4.5 1.5v3a2 2 0 0 1-2.2 2C10.5 18.8 5.2 13.5 4.6 4.7a2 2 0 0 1 2-2.2z';
const numerals = S('M3.8 4.2l1.4-.9v5M3.5 14a1.5 1.5 0 0 1 3 0c0 1-3 2.4-3 3.6h3', 1.3);
const checkGradients =
  '<defs>' +
  '<linearGradient id="aul-icon-check-a" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#0d7044"/><stop offset="1" stop-color="#11945a"/></linearGradient>' +
  '<linearGradient id="aul-icon-check-b" x1="0" y1="1" x2="1" y2="0"><stop offset="0" stop-color="#2ac782"/><stop offset="1" stop-color="#21b876"/></linearGradient>' +
  '</defs>';

const DRAWINGS = {
  accessibility: [B24, S(ring(12, 12, 10), 1.8) + dot(12, 6.8, 1.7) +
    F('M7 9.2h10v1.7h-3.5v2.6l1.9 5-1.6.6-1.8-4.5-1.8 4.5-1.6-.6 1.9-5v-2.6H7z'), 'none'],
  activity: [B50, S('M2.5 12h4.5l2.5-6.5 5 13 2.5-6.5h4.5', 2.4)],
  alert: [B64, F('M12 2.5 22.8 21H1.2zM11 9h2v6.5h-2zM11 17h2v2h-2z', true)],
  arrow_down_right: [B960, S('M7 7l10 10M8.5 17H17V8.5', 2.4)],
  arrow_left: [B64, S('M20 12H5M11 5l-7 7 7 7', 2.4)],
  arrow_up_right: [B960, S('M7 17 17 7M8.5 7H17v8.5', 2.4)],
  bar_chart: [B48, S('M5 11h3v9H5zM10.5 5h3v15h-3zM16 14h3v6h-3z', 1.6),
    F('M4.5 10.5h4V20h-4zM10 4.5h4V20h-4zM15.5 13.5h4V20h-4z')],
  book_check: [B50, F('M5 2.5h13.5A1.5 1.5 0 0 1 20 4v17.5H7a2 2 0 0 1-2-2zM8.3 11.6l1.4-1.4 1.8 1.8 3.8-3.8 1.4 1.4-5.2 5.2z', true)],
  book_marked: [B48, S('M5 19.5v-15A1.5 1.5 0 0 1 6.5 3H19v15H6.5a1.5 1.5 0 0 0 0 3H19M10 3v7l2-1.5 2 1.5V3', 1.6),
    F('M6.5 2H20v17H6.5a1 1 0 0 0 0 2H20v1.5H6.5A2.5 2.5 0 0 1 4 20V4.5A2.5 2.5 0 0 1 6.5 2zM10 4v6.5l2-1.5 2 1.5V4z', true)],
  calculator: [B24, F('M5 2h14a1 1 0 0 1 1 1v18a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1V3a1 1 0 0 1 1-1zM6.5 4.5h11v4h-11z' +
    'M6.5 11h2.5v2H6.5zM10.75 11h2.5v2h-2.5zM15 11h2.5v2H15zM6.5 14.5h2.5v2H6.5zM10.75 14.5h2.5v2h-2.5zM15 14.5h2.5v2H15z' +
    'M6.5 18h2.5v2H6.5zM10.75 18h2.5v2h-2.5zM15 18h2.5v2H15z', true)],
  calendar: [B64, F('M3 5h18v16H3zM5 10h14v9H5z', true) + F('M7 2.5h2v4H7zM15 2.5h2v4h-2zM7 12h3.5v3H7z')],
  camera: [B64, F('M2 7h5l2-3h6l2 3h5v13H2z' + ring(12, 13.5, 4.5), true) + dot(12, 13.5, 2.5)],
  check: [B48, checkGradients + '<path fill="url(#aul-icon-check-a)" d="M2.5 12.5 5 10l5.5 5.5L8 18z"/>' +
    '<path fill="url(#aul-icon-check-b)" d="M8 18 19.5 6.5 22 9 10.5 20.5z"/>'],
  chevron_down: [B30, S('M6 9l6 6 6-6', 2.6)],
  chevron_left: [B30, S('M15 6l-6 6 6 6', 2.6)],
  chevron_right: [B30, S('M9 6l6 6-6 6', 2.6)],
  close_circle: [B64, F(ring(12, 12, 10) +
    'M8.5 7.1 12 10.6l3.5-3.5 1.4 1.4-3.5 3.5 3.5 3.5-1.4 1.4-3.5-3.5-3.5 3.5-1.4-1.4 3.5-3.5-3.5-3.5z', true)],
  content: ['0 0 22 22', F('M3 4h2.5v2.5H3zM8 4h13v2.5H8zM3 10.75h2.5v2.5H3zM8 10.75h13v2.5H8zM3 17.5h2.5V20H3zM8 17.5h9V20H8z'), 'none'],
  expand_arrow: [B50, S(ring(12, 12, 9.5), 1.8) + S('M7.5 10.5l4.5 4.5 4.5-4.5', 1.8), 'none'],
  expand_content: [B41, S('M4 9V4h5M15 4h5v5M20 15v5h-5M9 20H4v-5', 2.2), 'none'],
  external_link: [B64, S('M14 4h6v6M20 4l-9 9M18 14v5a1 1 0 0 1-1 1H5a1 1 0 0 1-1-1V7a1 1 0 0 1 1-1h5', 2.2)],
  file_text: [B64, F('M5.5 2H14l5 5v15H5.5zM8 11h8v1.6H8zM8 14.5h8v1.6H8zM8 18h5v1.6H8z', true)],
  fullscreen: ['0 0 22 16', S('M2 5.5V2h4.5M15.5 2H20v3.5M20 10.5V14h-4.5M6.5 14H2v-3.5', 1.6), 'none'],
  graduation: [B64, F('M12 3.5 1 9.2l11 5.6 9-4.6V16h2V9.2z') + F('M6 13v4c0 1.7 2.7 3 6 3s6-1.3 6-3v-4l-6 3.1z')],
  group_work: [B32, dot(12, 6, 3.8) + dot(5.5, 17, 3.8) + dot(18.5, 17, 3.8)],
  heart: [B64, F('M12 21s-8.5-5.3-8.5-11.3A4.7 4.7 0 0 1 12 6.3a4.7 4.7 0 0 1 8.5 3.4C20.5 15.7 12 21 12 21z')],
  hide: [B24, S(eye + 'M4 20 20 4', 1.8), 'none'],
  home: [B64, F('M12 2.8 1.8 11.8h3V21h5.5v-6h3.4v6h5.5v-9.2h3z')],
  image: [B64, F('M3 4h18v16H3zM5 6h14v12H5z', true) + F('M6 17l4-5 3 3.5 2-2 3 3.5z') + dot(15.5, 9.5, 1.6)],
  keyboard: [B64, F('M2 6h20v12H2zM4 8h2v2H4zM7.5 8h2v2h-2zM11 8h2v2h-2zM14.5 8h2v2h-2zM18 8h2v2h-2z' +
    'M4 11.2h2v2H4zM7.5 11.2h2v2h-2zM11 11.2h2v2h-2zM14.5 11.2h2v2h-2zM18 11.2h2v2h-2zM7 14.5h10v1.8H7z', true)],
  laptop: [B50, S('M5 5h14v10H5zM2 19h20', 1.8), 'none'],
  lightbulb: [B64, F('M12 2a7 7 0 0 0-4 12.7V17h8v-2.3A7 7 0 0 0 12 2z') + F('M9 18.5h6V20H9zM10 21h4v1.2h-4z')],
  list_ordered: [B48, S('M10 6h10M10 12h10M10 18h10', 1.6) + numerals, S('M10 6h10M10 12h10M10 18h10', 3.2) + numerals],
  lock: [B24, S('M5 11h14v10H5zM8 11V7a4 4 0 0 1 8 0v4', 1.8), 'none'],
  login: [B64, S('M10 8l4 4-4 4M14 12H3M14 3h5a2 2 0 0 1 2 2v14a2 2 0 0 1-2 2h-5', 2.2)],
  logout: [B64, S('M15 8l4 4-4 4M19 12H8M10 3H5a2 2 0 0 0-2 2v14a2 2 0 0 0 2 2h5', 2.2)],
  mail: [B50, S('M3 5h18v14H3zM3 6l9 7 9-7', 1.8), 'none'],
  menu: [B48, S('M4 6h16M4 12h16M4 18h16', 1.6), S('M4 6h16M4 12h16M4 18h16', 3.2)],
  message: [B64, F('M4 3h16a2 2 0 0 1 2 2v11a2 2 0 0 1-2 2H9l-5 4v-4a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2z')],
  mic: [B64, F('M9 5a3 3 0 0 1 6 0v6a3 3 0 0 1-6 0z') + S('M5.5 11a6.5 6.5 0 0 0 13 0M12 17.5V21M8.5 21h7', 2)],
  minimize: [B30, S('M4 14h6v6M20 10h-6V4M10 14l-6 6M14 10l6-6', 2.2)],
  minus: [B64, F('M4 10.8h16v2.4H4z')],
  moon: [B24, F('M20 14.5A8.5 8.5 0 1 1 9.5 4a7 7 0 0 0 10.5 10.5z')],
  more_vertical: [B48, S(ring(12, 5, 1.7) + ring(12, 12, 1.7) + ring(12, 19, 1.7), 1.5),
    dot(12, 5, 2.3) + dot(12, 12, 2.3) + dot(12, 19, 2.3)],
  mouse_pointer: [B64, F('M5 3l14 7.5-6 1.5 4 7-2.6 1.5-4-7L6 18z')],
  newspaper: [B48, '<path fill="#a1887f" d="M18.5 7H21v11.5a1.5 1.5 0 0 1-3 0z"/>' +
    '<path fill="#d7ccc8" d="M3 4h15.5v14.5a2.5 2.5 0 0 0 1.5 2.5H5a2 2 0 0 1-2-2z"/>' +
    '<path fill="#6d4c41" d="M5.5 7h5v5h-5zM12 7h4.5v1.5H12zM12 10.5h4.5V12H12zM5.5 14h11v1.5h-11zM5.5 17h11v1.5h-11z"/>'],
  paperclip: [B64, S('M20 11.5l-8 8a5 5 0 0 1-7-7l8.5-8.5a3.3 3.3 0 0 1 4.7 4.7L9.7 17.2a1.7 1.7 0 0 1-2.4-2.4L15 7', 2)],
  pause: [B48, F('M6 4h4v16H6zM14 4h4v16h-4z')],
  phone: [B48, S(handset, 1.6), F(handset)],
  play_circle: [B41, F(ring(12, 12, 10) + 'M10 8l6 4-6 4z', true), 'none'],
  plus: [B64, F('M10.8 4h2.4v6.8H20v2.4h-6.8V20h-2.4v-6.8H4v-2.4h6.8z')],
  puzzle: [B24, F('M4 7h4a2 2 0 1 1 4 0h4v4a2 2 0 1 1 0 4v4h-4a2 2 0 1 0-4 0H4v-4a2 2 0 1 0 0-4z')],
  rotate: [B64, S('M20 12a8 8 0 1 1-2.3-5.7M20 4v5h-5', 2.4)],
  save: [B50, S('M4 4h13l3 3v13H4zM8 4v5h7V4M7 20v-6h10v6', 1.8), 'none'],
  scissors: [B24, S(ring(6, 6, 2.6) + ring(6, 18, 2.6) + 'M8 7.8 20 18.5M8 16.2 20 5.5', 2)],
  scroll_text: [B50, F('M6 3h13a2 2 0 0 1 2 2v2h-3v12a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2v-2h3zM8.5 8h7v1.5h-7zM8.5 11.5h7V13h-7z', true)],
  send: [B50, F('M2.5 3.5 22 12 2.5 20.5 4.5 13.5 14 12 4.5 10.5z')],
  share: [B64, dot(18, 5, 3) + dot(6, 12, 3) + dot(18, 19, 3) + S('M8.7 10.6l6.6-4.2M8.7 13.4l6.6 4.2', 2)],
  shield_check: [B30, F('M12 2 20 5v6c0 5-3.4 9.2-8 11-4.6-1.8-8-6-8-11V5zM7.8 11.8l1.4-1.4 2 2 4.2-4.2 1.4 1.4-5.6 5.6z', true)],
  shopping_cart: [B64, S('M2 3h3l2.5 12h11l2-8H6.5', 2) + dot(9, 19.5, 1.8) + dot(17, 19.5, 1.8)],
  show: [B24, S(eye, 1.8), 'none'],
  skip_back: [B64, F('M5.5 4H8v16H5.5zM20 4v16L9 12z')],
  skip_forward: [B64, F('M16 4h2.5v16H16zM4 4v16l11-8z')],
  smartphone: [B64, F('M6 2h12v20H6zM8 4.5h8v13H8z', true) + dot(12, 19.8, 1)],
  smile: [B30, F(ring(12, 12, 10) + ring(9, 9.5, 1.3) + ring(15, 9.5, 1.3) + 'M7.5 13.5h9a4.5 4.5 0 0 1-9 0z', true)],
  sparkles: [B24, F('M10 2l1.8 5.2L17 9l-5.2 1.8L10 16l-1.8-5.2L3 9l5.2-1.8zM18 13l.9 2.1 2.1.9-2.1.9L18 19l-.9-2.1L15 16l2.1-.9z')],
  square: [B64, F('M4 4h16v16H4z')],
  sun: [B24, dot(12, 12, 4.5) +
    S('M12 1.5v3M12 19.5v3M1.5 12h3M19.5 12h3M4.6 4.6l2.1 2.1M17.3 17.3l2.1 2.1M4.6 19.4l2.1-2.1M17.3 6.7l2.1-2.1', 2)],
  tablet: [B50, S('M5 2h14v20H5zM10.5 18.5h3', 1.8), 'none'],
  target: [B64, F(ring(12, 12, 10) + ring(12, 12, 7.5) + ring(12, 12, 5) + ring(12, 12, 2.5), true)],
  type: [B48, S('M5 7V4h14v3M12 4v16M9 20h6', 1.8),
    F('M4 3h16v5h-2.5V5.5h-4v13h2.5V21h-8v-2.5h2.5v-13h-4V8H4z')],
  user: [B32, dot(12, 7.5, 4.5) + F('M3.5 21a8.5 8.5 0 0 1 17 0z')],
  user_check: [B32, dot(9, 7.5, 4) + F('M1.5 21a7.5 7.5 0 0 1 15 0z') + S('M15.5 11l2 2 4-4', 2.2)],
  users: [B32, dot(9, 7.5, 3.8) + F('M2 20a7 7 0 0 1 14 0z') + dot(17, 8.5, 3) +
    F('M17.5 13.5a6 6 0 0 1 5 6.5h-5a9 9 0 0 0-2.3-6.1 6 6 0 0 1 2.3-.4z')],
  video: [B48, S('M3 6h12v12H3zM15 10l6-3.5v11L15 14', 1.8), F('M2 6h13v12H2zM16 10l6-4v12l-6-4z')],
  wifi_off: [B64, S('M2 9a14 14 0 0 1 20 0M5.5 12.5a9 9 0 0 1 13 0M9 16a4 4 0 0 1 6 0M3 3l18 18', 2.2) + dot(12, 19.5, 1.5)],
} satisfies Record<string, Drawing>;

export type IconName = keyof typeof DRAWINGS | keyof typeof SHELL_ICONS;

/** Every icon by name, in alphabetical order. */
export const ICON_REGISTRY: Readonly<Record<IconName, IconEntry>> = Object.fromEntries(
  Object.entries({ ...SHELL_ICONS, ...buildIcons(DRAWINGS) }).sort(([a], [b]) => (a < b ? -1 : 1)),
) as Record<IconName, IconEntry>;

export const ICON_NAMES = Object.keys(ICON_REGISTRY) as IconName[];
