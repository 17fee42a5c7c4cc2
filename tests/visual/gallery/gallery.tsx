// A page for looking at the icon set and the contrast levels; built only by
// the visual check, never part of the program.
import { createRoot } from 'react-dom/client';
import { Icon } from '../../../web/assets/icons/icon';
import { ICON_NAMES, ICON_REGISTRY } from '../../../web/assets/icons/registry';
import './gallery.css';

const LEVELS = [0, 1, 2, 3, 4];

function IconGrid() {
  return (
    <section>
      <h2 className="mb-2 text-lg font-semibold">Iconos ({ICON_NAMES.length})</h2>
      <div className="grid grid-cols-[repeat(13,minmax(0,1fr))] gap-1">
        {ICON_NAMES.map((name) => (
          <div key={name} className="flex flex-col items-center rounded border border-gray-200 p-1 text-slate-800">
            <span className="flex gap-1">
              <Icon name={name} size={28} />
              {ICON_REGISTRY[name].f && ICON_REGISTRY[name].f !== ICON_REGISTRY[name].r && (
                <Icon name={name} size={28} variant="filled" className="text-blue-700" />
              )}
            </span>
            <span className="mt-0.5 text-[9px] leading-tight text-gray-600">{name}</span>
          </div>
        ))}
      </div>
    </section>
  );
}

function ContrastLevel({ level }: { level: number }) {
  const attribute = level === 0 ? {} : { 'data-contrast': String(level) };
  return (
    <div {...attribute} className={`contrast-level-${level} flex flex-col gap-2 border border-gray-300 p-2`}>
      <div className="bg-gradient-to-r from-primary-600 to-primary-700 px-2 py-1">
        <span className="text-sm font-semibold text-white">Nivel {level}</span>
      </div>
      <div className="rounded border border-gray-200 bg-white p-2">
        <p className="text-sm text-gray-700">Texto de una tarjeta</p>
        <p className="text-sm text-primary-600">Enlace primario</p>
      </div>
      <div className="flex items-center gap-2 bg-gray-100 p-1 text-gray-800">
        <Icon name="book_open" size={22} />
        <Icon name="volume" size={22} />
        <Icon name="check" size={22} />
        <Icon name="newspaper" size={22} />
        <span className="bg-yellow-300 px-1 text-xs">resalte</span>
      </div>
    </div>
  );
}

function Gallery() {
  return (
    <main className="flex flex-col gap-4 p-4">
      <IconGrid />
      <section>
        <h2 className="mb-2 text-lg font-semibold">Niveles de contraste</h2>
        <div className="grid grid-cols-5 gap-2">
          {LEVELS.map((level) => (
            <ContrastLevel key={level} level={level} />
          ))}
        </div>
      </section>
    </main>
  );
}

createRoot(document.getElementById('root')!).render(<Gallery />);
