import { useParams } from 'react-router';
import { BookTitle, NO_BOOK_SLUG } from './book-title';

/** Serves the list of a book's activities and, with `actId`, one of them. */
export function BookActivitiesScreen() {
  const { bookSlug, actId } = useParams();
  if (!bookSlug) return <p className="p-6">{NO_BOOK_SLUG}</p>;
  return <BookTitle slug={bookSlug} heading={actId === undefined ? 'Actividades' : `Actividad ${actId}`} />;
}
