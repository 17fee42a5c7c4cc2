import { useParams } from 'react-router';
import { BookTitle, NO_BOOK_SLUG } from './book-title';

export function BookDetailsScreen() {
  const { bookSlug } = useParams();
  if (!bookSlug) return <p className="p-6">{NO_BOOK_SLUG}</p>;
  return <BookTitle slug={bookSlug} />;
}
