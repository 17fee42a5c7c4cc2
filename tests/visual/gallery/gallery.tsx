// A page for looking at the icon set and the contrast levels; built only by
// the visual check, never part of the program.
import { useEffect, useState } from 'react';
import { createRoot } from 'react-dom/client';
import { Icon } from '../../../web/assets/icons/icon';
import { ICON_NAMES, ICON_REGISTRY } from '../../../web/assets/icons/registry';
import './gallery.css';

const LEVELS = [0, 1, 2, 3, 4];

function IconGrid() {
  return (
    <section>
      <h2 className="mb-1 text-base font-semibold">Iconos ({ICON_NAMES.length})</h2>
      <div className="grid grid-cols-[repeat(13,minmax(0,1fr))] gap-1">
        {ICON_NAMES.map((name) => (
          <div key={name} className="flex flex-col items-center rounded border border-gray-200 px-1 pt-1 text-slate-800">
            <span className="flex gap-1">
              <Icon name={name} size={24} />
              {ICON_REGISTRY[name].f && ICON_REGISTRY[name].f !== ICON_REGISTRY[name].r && (
                <Icon name={name} size={24} variant="filled" className="text-blue-700" />
              )}
            </span>
            <span className="text-[9px] leading-tight text-gray-600">{name}</span>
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

// Samples whose computed styles the checks below read.
function Samples() {
  return (
    <div className="flex gap-2 text-xs">
      <div className="ds-ui border border-gray-300 p-2">
        <span id="ui-full" className="rounded-full inline-block bg-slate-700 px-2 text-white">ds-ui redondo</span>
        <span id="ui-box" className="ml-1 inline-block rounded-xl bg-slate-300 px-2">6 px</span>
      </div>
      <div className="ds-panel border border-gray-300 p-2">
        <span id="panel-full" className="rounded-full inline-block bg-slate-700 px-2 text-white">ds-panel cuadrado</span>
        <span id="panel-round" className="ds-round ml-1 inline-block rounded-full bg-slate-300 px-2">ds-round</span>
        <span id="panel-bar" role="progressbar" className="ml-1 inline-block h-2 w-10 rounded-full bg-emerald-500" />
        <span id="panel-keep" className="ds-keep ml-1 inline-block rounded-lg bg-amber-200 px-2 font-fredoka">ds-keep</span>
      </div>
      <div data-contrast="3" className="p-2">
        <span id="c3-card" className="bg-white px-2 text-gray-700">
          tarjeta nivel 3
        </span>
      </div>
      <div data-contrast="crema" className="p-2">
        <span id="crema-card" className="bg-white px-2">
          tarjeta crema
        </span>
      </div>
      <div style={{ ['--color-primary' as string]: '#ff0000' }} className="p-2">
        <span id="tint-600" className="bg-primary-600 px-2 text-white">600</span>
        <span id="tint-default" className="ml-1 bg-primary px-2 text-white">primary</span>
      </div>
    </div>
  );
}

const style = (id: string) => getComputedStyle(document.getElementById(id)!);
const CHECKS: Array<[string, () => boolean]> = [
  ['rounded-full sigue redondo en ds-ui', () => !['0px', '6px'].includes(style('ui-full').borderTopLeftRadius)],
  ['esquinas de 6 px en ds-ui', () => style('ui-box').borderTopLeftRadius === '6px'],
  ['rounded-full cuadrado en ds-panel', () => style('panel-full').borderTopLeftRadius === '0px'],
  ['ds-round conserva su radio', () => style('panel-round').borderTopLeftRadius !== '0px'],
  ['barra de progreso a 3 px', () => style('panel-bar').borderTopLeftRadius === '3px'],
  ['ds-keep conserva esquinas y letra', () =>
    style('panel-keep').borderTopLeftRadius === '8px' && style('panel-keep').fontFamily.includes('fredoka')],
  ['tarjeta blanca en nivel 3 = #181842', () => style('c3-card').backgroundColor === 'rgb(24, 24, 66)'],
  ['texto gris en nivel 3 = #FEFEFE', () => style('c3-card').color === 'rgb(254, 254, 254)'],
  ['tarjeta blanca en crema = #FFFAEF', () => style('crema-card').backgroundColor === 'rgb(255, 250, 239)'],
  ['primary-600 se queda en #1D4DCA', () => style('tint-600').backgroundColor === 'rgb(29, 77, 202)'],
  ['primary sigue al token', () => style('tint-default').backgroundColor === 'rgb(255, 0, 0)'],
  ['cuerpo #121212 con data-contrast 3 en la raíz', () => {
    document.documentElement.setAttribute('data-contrast', '3');
    const colour = getComputedStyle(document.body).backgroundColor;
    document.documentElement.removeAttribute('data-contrast');
    return colour === 'rgb(18, 18, 18)';
  }],
];

function Checks() {
  const [results, setResults] = useState<Array<[string, boolean]>>([]);
  useEffect(() => {
    const outcome = CHECKS.map(([label, check]): [string, boolean] => [label, check()]);
    setResults(outcome);
    // The screenshot script reads this request from the static server's log
    // and takes its picture then: sent once the fonts and this list are painted.
    const failed = outcome.filter(([, ok]) => !ok).map(([label]) => label);
    const painted = () => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    void document.fonts.ready
      .then(painted)
      .then(() => fetch(`./checks?failed=${failed.length}&of=${outcome.length}&names=${encodeURIComponent(failed.join('|'))}`))
      .catch(() => {});
  }, []);
  return (
    <ul id="checks" className="grid grid-cols-3 gap-x-4 text-xs">
      {results.map(([label, ok]) => (
        <li key={label} className={ok ? 'text-emerald-700' : 'font-bold text-red-600'}>
          {ok ? 'OK' : 'FALLA'} · {label}
        </li>
      ))}
    </ul>
  );
}

function Gallery() {
  return (
    <main className="flex flex-col gap-3 px-4 py-2">
      <IconGrid />
      <section>
        <h2 className="mb-1 text-base font-semibold">Niveles de contraste</h2>
        <div className="grid grid-cols-5 gap-2">
          {LEVELS.map((level) => (
            <ContrastLevel key={level} level={level} />
          ))}
        </div>
      </section>
      <section>
        <h2 className="mb-1 text-base font-semibold">Aspecto cuadrado y comprobaciones</h2>
        <Samples />
        <Checks />
      </section>
    </main>
  );
}

createRoot(document.getElementById('root')!).render(<Gallery />);
