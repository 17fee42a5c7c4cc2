// Until the reader is built, each book screen names the book it was opened
// for, read the same way the reader will read it.
import { useEffect, useState } from 'react';
import { Link } from 'react-router';
import { loadBook } from '../../data/documents';

export const NO_BOOK_SLUG = 'Slug del libro no especificado.';

type Loaded = { slug: string; title: string } | { slug: string; error: string };

export function BookTitle({ slug, heading }: { slug: string; heading?: string }) {
  const [loaded, setLoaded] = useState<Loaded | null>(null);
  useEffect(() => {
    let current = true;
    loadBook(slug).then(
      (book) => current && setLoaded({ slug, title: book.title || slug }),
      (e: unknown) => current && setLoaded({ slug, error: e instanceof Error ? e.message : String(e) }),
    );
    return () => {
      current = false;
    };
  }, [slug]);

  const shown = loaded?.slug === slug ? loaded : null;
  return (
    <main className="mx-auto flex w-full max-w-3xl flex-col gap-4 px-6 py-10">
      {heading && <p className="text-sm font-semibold text-[#475569]">{heading}</p>}
      {shown === null && <p>Cargando…</p>}
      {shown !== null && 'title' in shown && <h1 className="text-3xl font-bold text-[#0f172a]">{shown.title}</h1>}
      {shown !== null && 'error' in shown && <p role="alert">{shown.error}</p>}
      <Link to="/" className="font-bold text-[#01346E] underline">
        Volver a la biblioteca
      </Link>
    </main>
  );
}
