import { useParams } from 'react-router';
import { FasciculoTitle, NO_FASCICULO_SLUG } from './fasciculo-title';

export function FasciculoScreen() {
  const { slug } = useParams();
  if (!slug) return <p className="p-6">{NO_FASCICULO_SLUG}</p>;
  return <FasciculoTitle slug={slug} />;
}
