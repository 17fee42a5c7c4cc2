import { fileURLToPath } from 'node:url';
import { defineConfig, type Plugin } from 'vite';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';

const webDir = fileURLToPath(new URL('./web', import.meta.url));

/** A comma-separated list of slugs, spaces round each ignored. */
export function slugList(text: string): string[] {
  return text.split(',').map((slug) => slug.trim()).filter((slug) => slug !== '');
}

// The host build passes the same values it compiles in; the defaults serve
// a plain `npm run build` against the local sample service.
export function buildConstants(env: NodeJS.ProcessEnv = process.env): Record<string, string> {
  const value = (name: string, fallback: string) => JSON.stringify(env[name] || fallback);
  return {
    __AUL_API_BASE_URL__: value('AUL_API_BASE_URL', 'http://127.0.0.1:8765'),
    __AUL_MEDIA_BASE_URL__: value('AUL_MEDIA_BASE_URL', 'http://127.0.0.1:8765/aulavera'),
    __AUL_PORTAL_BASE_URL__: value('AUL_PORTAL_BASE_URL', 'http://127.0.0.1:8765'),
    __AUL_SUPPORT_EMAIL__: value('AUL_SUPPORT_EMAIL', 'soporte@aulavera.app'),
    // Every booklet the sample service serves; a build for the real service names its own.
    __AUL_OPEN_FASCICULOS__: JSON.stringify(
      slugList(env.AUL_OPEN_FASCICULOS || 'lengua-espanola,lectura-y-escritura,juegos-de-palabras,matematicas'),
    ),
    __AUL_VERSION__: value('AUL_VERSION', '1.1.1'),
  };
}

// Vite turns the document into a module that only imports main.tsx, so the
// entry's exports would be dropped. Re-exporting keeps them, and with them the
// device-id chunk, which reaches getSetting/setSetting through the entry.
function keepEntryExports(): Plugin {
  return {
    name: 'aul-keep-entry-exports',
    apply: 'build',
    enforce: 'post',
    transform(code, id) {
      if (!id.endsWith('/index.html')) return null;
      return code.replace(/^import ("\/main\.tsx")$/m, 'export * from $1');
    },
    // The entry must keep its exports for the device-id script; the screens
    // loaded on first use add scripts of their own beside these two.
    generateBundle(_options, bundle) {
      const scripts = Object.values(bundle).filter((file) => file.type === 'chunk');
      const names = scripts.map((chunk) => chunk.fileName).sort();
      const entry = scripts.find((chunk) => chunk.isEntry);
      const shapeOk =
        names.some((name) => /^assets\/device-[^/]+\.js$/.test(name)) &&
        /^assets\/index-[^/]+\.js$/.test(entry?.fileName ?? '');
      if (!shapeOk || !entry?.exports.includes('getSetting') || !entry.exports.includes('setSetting')) {
        this.error(`expected an index and a device script, the entry exporting getSetting/setSetting; got ${names.join(', ')}`);
      }
    },
  };
}

// Tailwind's reset names every element's ::before and ::after as well, so
// WebKit resolves two pseudo-element styles for every element in each style
// pass: about a third of a booklet page's style time. Only elements whose
// classes ask for a pseudo-element (a `before:`/`after:` utility) keep it;
// the sheet's own pseudo-elements have no padding or border to reset.
const UNIVERSAL_PSEUDO_RESET = /(^|[{}])\*,\s*:{1,2}(?:after|before),\s*:{1,2}(?:after|before),\s*::backdrop\s*\{/g;
export const PSEUDO_RESET_SELECTOR = '*,::backdrop,:where([class*="before:"])::before,:where([class*="after:"])::after';

const holdsPseudoReset = (css: string) => css.search(UNIVERSAL_PSEUDO_RESET) !== -1;

/**
 * The built sheet with the pseudo-elements of the reset (and of its fallback
 * for browsers without registered properties) narrowed; throws when there is none.
 */
export function narrowPseudoReset(css: string): string {
  if (!holdsPseudoReset(css)) throw new Error("the reset of '*, ::after, ::before, ::backdrop' is not in the sheet");
  return css.replace(UNIVERSAL_PSEUDO_RESET, (_match, before: string) => `${before}${PSEUDO_RESET_SELECTOR}{`);
}

function narrowPseudoResetPlugin(): Plugin {
  return {
    name: 'aul-narrow-pseudo-reset',
    apply: 'build',
    generateBundle(_options, bundle) {
      const sheets = Object.values(bundle).filter(
        (file) => file.type === 'asset' && file.fileName.endsWith('.css') && holdsPseudoReset(String(file.source)),
      );
      if (sheets.length === 0) this.error("no style sheet holds the reset of '*, ::after, ::before, ::backdrop'");
      for (const sheet of sheets) if (sheet.type === 'asset') sheet.source = narrowPseudoReset(String(sheet.source));
    },
  };
}

export default defineConfig({
  root: webDir,
  publicDir: 'public',
  base: '/',
  plugins: [react(), tailwindcss(), keepEntryExports(), narrowPseudoResetPlugin()],
  define: buildConstants(),
  build: {
    outDir: '../dist',
    emptyOutDir: true,
    // Every file keeps its own path in the built-in table; nothing inlined.
    assetsInlineLimit: 0,
    // The polyfill is an inline script, which the security policy refuses.
    modulePreload: { polyfill: false },
    rolldownOptions: {
      // Keeps the entry's exports; allowing extension lets the shared database
      // code merge into the entry instead of a third chunk.
      preserveEntrySignatures: 'allow-extension',
      output: {
        chunkFileNames: (chunk) =>
          chunk.name === 'device-id' ? 'assets/device-[hash].js' : 'assets/[name]-[hash].js',
      },
    },
  },
});
