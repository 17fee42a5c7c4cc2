import { useEffect, useState } from 'react';

function readFlag(): boolean {
  return typeof navigator.onLine === 'boolean' ? navigator.onLine : true;
}

/** The web view's own online flag, followed through its window events. */
export function useNavigatorOnline(): boolean {
  const [online, setOnline] = useState(readFlag);
  useEffect(() => {
    const update = () => setOnline(readFlag());
    window.addEventListener('online', update);
    window.addEventListener('offline', update);
    // The flag may have changed between the first render and this effect.
    update();
    return () => {
      window.removeEventListener('online', update);
      window.removeEventListener('offline', update);
    };
  }, []);
  return online;
}
