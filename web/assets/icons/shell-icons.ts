// The icons the login, the side menu and the library home draw, apart from
// the rest so the first screen's scripts carry only these.
import { buildIcons, F, S, dot, ring, B24, B48, B50, B64, type Drawing } from './draw';

function gear(): string {
  const points: string[] = [];
  const at = (r: number, deg: number) => {
    const a = (deg * Math.PI) / 180;
    return `${(12 + r * Math.cos(a)).toFixed(2)} ${(12 + r * Math.sin(a)).toFixed(2)}`;
  };
  for (let i = 0; i < 8; i++) {
    const a = i * 45;
    points.push(at(10.5, a - 9), at(10.5, a + 9), at(7.8, a + 15), at(7.8, a + 30));
  }
  return F(`M${points.join('L')}z${ring(12, 12, 3.2)}`, true);
}

export const SHELL_ICONS = buildIcons({
  arrow_right: [B64, S('M4 12h15M13 5l7 7-7 7', 2.4)],
  audio_description: [B48, F('M2 5h20v14H2zM3.7 6.7h16.6v10.6H3.7z', true) +
    S('M6 15.5 8 8.5l2 7M6.7 13.2h2.6', 1.5) + S('M13 8.5v7h1.3a3.5 3.5 0 0 0 0-7z', 1.5), 'none'],
  book_open: [B50, F('M1.8 5.2C5 3.8 8.6 3.9 11.2 5.8v14C8.6 18 5 17.9 1.8 19.3zM22.2 5.2C19 3.8 15.4 3.9 12.8 5.8v14c2.6-1.8 6.2-1.9 9.4-.5z')],
  check_circle: [B24, F(ring(12, 12, 10) + 'M7 12.2l1.4-1.4 2.4 2.4 4.8-4.8 1.4 1.4-6.2 6.2z', true)],
  clock: [B64, F(ring(12, 12, 10) + ring(12, 12, 8), true) + S('M12 7v5l3.5 2.2', 2)],
  close: [B64, S('M6 6l12 12M18 6 6 18', 2.6)],
  download: [B64, S('M12 3v12M7 10l5 5 5-5', 2.4) + F('M3.5 16.5h2.5v2.5h12v-2.5h2.5v5h-17z')],
  help: [B64, F(ring(12, 12, 10) + ring(12, 12, 8), true) + S('M9.5 9.5a2.5 2.5 0 1 1 3.5 2.3c-.7.3-1 .9-1 1.7v.4', 2) + dot(12, 17, 1.2)],
  library: [B50, S('M4 4h3v16H4zM9 4h3v16H9zM14.5 5.2l2.9-.8 3.9 14.8-2.9.8z', 1.8), 'none'],
  // The menu's show and hide button: the menu panel with an arrow out or in.
  panel_close: [B24, S('M5 3h14a2 2 0 0 1 2 2v14a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2zM9 3v18M16 15l-3-3 3-3')],
  panel_open: [B24, S('M5 3h14a2 2 0 0 1 2 2v14a2 2 0 0 1-2 2H5a2 2 0 0 1-2-2V5a2 2 0 0 1 2-2zM9 3v18M14 9l3 3-3 3')],
  play: [B64, F('M7 4l13 8-13 8z')],
  search: [B64, S(ring(10.5, 10.5, 6.5) + 'M15.5 15.5 21 21', 2.6)],
  settings: [B64, gear()],
  sign_language: [B50, F('M8.5 21A4.5 4.5 0 0 1 4 16.5v-5a1.5 1.5 0 0 1 3 0V13h.5V5a1.5 1.5 0 0 1 3 0v6h.5V3.5a1.5 1.5 0 0 1 3 0V11h.5V5a1.5 1.5 0 0 1 3 0v6.5h.5V8a1.5 1.5 0 0 1 3 0v8a5 5 0 0 1-5 5z'), 'none'],
  thumbs_up: [B64, F('M2 10h4v11H2zM8 10.5 12.5 3a2.2 2.2 0 0 1 3.3 2.3L15 9.5h5a2 2 0 0 1 2 2.3l-1.4 7.5A2 2 0 0 1 18.6 21H8z')],
  volume: [B50, F('M3 9h4l5-5v16l-5-5H3z') + S('M15.5 8.5a5 5 0 0 1 0 7M18.5 5.5a9 9 0 0 1 0 13', 2)],
  wifi: [B64, S('M2 9a14 14 0 0 1 20 0M5.5 12.5a9 9 0 0 1 13 0M9 16a4 4 0 0 1 6 0', 2.2) + dot(12, 19.5, 1.5)],
} satisfies Record<string, Drawing>);

export type ShellIconName = keyof typeof SHELL_ICONS;
