import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import tailwindcss from '@tailwindcss/vite';

// Builds the look-only gallery page; the output folder comes from the caller.
export default defineConfig({
  root: fileURLToPath(new URL('./gallery', import.meta.url)),
  base: './',
  plugins: [react(), tailwindcss()],
  build: { emptyOutDir: true, assetsInlineLimit: 0 },
});
