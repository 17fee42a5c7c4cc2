import type { CSSProperties } from 'react';
import { ShellIcon, type ShellIconName } from '../../assets/icons/shell-icon';
import { CHARACTER_GALLINA, CHARACTER_POLLITO, COVER_CAPA, COVER_POLLITO, COVER_YUCA } from '../../assets/pictures';
import { BOOK_COVER_ASPECT, accentColorFor } from '../../data/catalog';
import { HardcoverBook } from '../library/components/hardcover-book';

export interface ShelfBook {
  slug: string;
  cover: string;
  /** Share of the shelf's width, in per cent. */
  width: number;
  /** Degrees; negative leans left. */
  tilt: number;
}

export const SHELF_BOOKS: readonly ShelfBook[] = [
  { slug: 'la-capa-del-emperador', cover: COVER_CAPA, width: 24, tilt: -3 },
  { slug: 'el-pollito-pito', cover: COVER_POLLITO, width: 22, tilt: 0 },
  { slug: 'la-yuca', cover: COVER_YUCA, width: 24, tilt: 3 },
];

export const SHELF_FEATURES: readonly { icon: ShellIconName; label: string }[] = [
  { icon: 'volume', label: 'Narración con audio' },
  { icon: 'sign_language', label: 'Lengua de señas' },
  { icon: 'audio_description', label: 'Audiodescripción' },
  { icon: 'wifi', label: 'También sin conexión' },
];

const BOOK_DELAYS_S = [0, 0.6, 1.2];

const DOTS: CSSProperties = {
  backgroundImage: 'radial-gradient(color-mix(in srgb, var(--color-shl-on-fill) 8%, transparent) 1px, transparent 1px)',
  backgroundSize: '22px 22px',
};

/** The decorative bookshelf beside the login form on wide windows. */
export function LoginShelf() {
  return (
    <aside
      className="ds-login-shelf relative hidden min-h-screen flex-col justify-center overflow-hidden bg-blk-navy px-12 py-16 text-shl-on-fill lg:flex lg:w-1/2"
      style={DOTS}
    >
      <div aria-hidden="true" className="ds-round absolute -right-20 -top-20 h-80 w-80 rounded-full bg-shl-on-fill/[0.06]" />
      <div aria-hidden="true" className="ds-round absolute -bottom-24 -left-24 h-96 w-96 rounded-full bg-shl-brand-red/15" />

      <div className="relative mx-auto w-full max-w-xl">
        <p className="text-xs font-bold uppercase tracking-[0.2em] text-shl-on-fill">Aulavera Digital</p>
        <h2 className="mt-3 text-4xl font-extrabold leading-tight">
          Entra al mundo
          <br />
          de los cuentos.
        </h2>
        <p className="mt-3 text-lg text-shl-on-fill/80">Lee, escucha y aprende a tu ritmo.</p>

        <div className="mt-10">
          <div className="flex items-end justify-center gap-2 px-2">
            <img
              src={CHARACTER_GALLINA}
              alt=""
              className="ds-shelf-char block h-auto"
              style={{ width: '17%', animationDelay: '1.2s' }}
            />
            {SHELF_BOOKS.map((book, i) => (
              <div
                key={book.slug}
                className="ds-shelf-book"
                style={{ width: `${book.width}%`, animationDelay: `${BOOK_DELAYS_S[i]}s` }}
              >
                <div style={{ transform: book.tilt ? `rotate(${book.tilt}deg)` : undefined }}>
                  <HardcoverBook
                    aspect={BOOK_COVER_ASPECT}
                    color={accentColorFor(book.slug)}
                    cover={<img src={book.cover} alt="" className="h-full w-full object-cover" />}
                  />
                </div>
              </div>
            ))}
            <img
              src={CHARACTER_POLLITO}
              alt=""
              className="ds-shelf-char block h-auto"
              style={{ width: '18%', animationDelay: '0s' }}
            />
          </div>
          <div className="h-3 bg-shl-on-fill shadow-[0_8px_16px_color-mix(in_srgb,var(--color-blk-shadow)_35%,transparent)]" />
          <div className="mx-6 h-2 bg-shl-on-fill/30" />
        </div>

        {/* Two columns, or one when the letters chosen in Ajustes leave a word no room. */}
        <ul className="mt-10 grid grid-cols-[repeat(auto-fit,minmax(min(100%,calc(12rem*var(--app-scale,1))),1fr))] gap-3">
          {SHELF_FEATURES.map((feature) => (
            <li key={feature.icon} className="flex items-center gap-3 bg-shl-on-fill/10 px-3 py-2 text-sm font-semibold">
              <span className="flex h-9 w-9 shrink-0 items-center justify-center bg-shl-on-fill text-blk-navy">
                <ShellIcon name={feature.icon} size={20} />
              </span>
              {feature.label}
            </li>
          ))}
        </ul>
      </div>
    </aside>
  );
}
