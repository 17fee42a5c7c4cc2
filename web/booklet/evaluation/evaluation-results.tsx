import clsx from 'clsx';
import { useLayoutEffect, useRef } from 'react';
import { focusThenSay } from '../../shared/announce/focus-saying';
import { Link } from '../../shared/routing/router';
import { FASCICULO_ROUTES } from '../progress/routes';
import { hasPassed, scorePercent } from './quiz-logic';

export interface EvaluationResultsProps {
  fasciculoSlug: string;
  score: number;
  total: number;
}

/** The card that ends a quiz; it only leads back to the booklet. */
export function EvaluationResults({ fasciculoSlug, score, total }: EvaluationResultsProps) {
  const percent = scorePercent(score, total);
  const passed = hasPassed(percent);
  const heading = passed ? '¡Excelente trabajo!' : 'Sigue practicando';
  const message = passed ? 'Demostraste que aprendiste muy bien.' : 'Repasa el contenido y vuelve a intentarlo.';
  const headingRef = useRef<HTMLHeadingElement>(null);
  // The button pressed to get here is gone: the focus starts on the card, and the score is said whole.
  useLayoutEffect(() => {
    focusThenSay(headingRef.current, `${heading} ${message} Puntuación: ${percent}%. ${score} de ${total} respuestas correctas.`);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  return (
    <div className="flex items-center justify-center bg-blk-paper px-4 py-16">
      <div className="w-full max-w-sm rounded-3xl bg-white p-8 text-center shadow-lg">
        <div aria-hidden="true" className="mb-4 text-6xl">
          {passed ? '🎉' : '📚'}
        </div>
        <h1 ref={headingRef} tabIndex={-1} className="mb-2 text-2xl font-bold text-blk-text">
          {heading}
        </h1>
        <p className="mb-6 text-blk-text-muted">{message}</p>
        <div
          data-passed={passed}
          className={clsx(
            'mx-auto mb-4 flex size-32 flex-col items-center justify-center rounded-full',
            // White on the amber fill read at about 2:1: the amber stays as the ring, the text goes dark on a pale fill.
            passed ? 'bg-primary text-white' : 'border-4 border-blk-warning bg-blk-amber-50 text-blk-amber-800',
          )}
        >
          {/* Paragraphs: WebKit reads no text from a span laid out as a flex item. */}
          <p className="text-4xl font-bold">{`${percent}%`}</p>
          <p className="text-sm">puntuación</p>
        </div>
        <p className="mb-6 text-blk-text-soft">
          <strong>{score}</strong> de <strong>{total}</strong> respuestas correctas
        </p>
        {/* The header above has its own "Volver al fascículo": a name of its own tells them apart by ear. */}
        <Link
          to={FASCICULO_ROUTES.fasciculo(fasciculoSlug)}
          aria-label="Volver al fascículo, evaluación terminada"
          className="block w-full rounded-xl bg-primary px-4 py-3 font-bold text-white hover:bg-primary-dark"
        >
          Volver al fascículo
        </Link>
      </div>
    </div>
  );
}
