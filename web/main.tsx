import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './assets/styles.css';

// The device-id module (a separate chunk) resolves these through this entry.
export { getSetting, setSetting } from './data/database';
// Referenced here until the screens that use them exist, so the build keeps
// the device-id chunk and the shelf pictures.
export { loadDeviceId } from './data/device';
export * from './assets/pictures';

function Placeholder() {
  return (
    <main className="flex min-h-screen items-center justify-center">
      <h1 className="text-3xl font-semibold text-gray-800">Aulavera</h1>
    </main>
  );
}

const container = document.getElementById('root');
if (container) {
  createRoot(container).render(
    <StrictMode>
      <Placeholder />
    </StrictMode>,
  );
}
