import { useId, type ReactNode } from 'react';
import { ShellIcon } from '../../assets/icons/shell-icon';
import { DigitCounter } from './components/digit-counter';
import { StreakMedal } from './components/streak-medal';
import { countLabel } from './library-logic';

const FRAME = 'border border-shl-slate-200 bg-blk-surface';

export function StreakCard({ streak }: { streak: number }) {
  return (
    <section aria-label="Racha" className={`${FRAME} flex items-center gap-4 p-6`}>
      <StreakMedal days={streak} />
      <div>
        <p className="text-lg font-bold text-shl-slate-900">
          {streak > 0 ? `Racha de ${countLabel(streak, 'día', 'días')}` : 'Empieza tu racha hoy'}
        </p>
        <p className="mt-1 text-sm text-shl-slate-600">
          {streak > 0
            ? 'Días seguidos haciendo actividades. ¡No la rompas!'
            : 'Haz una actividad y gana tu primera medalla.'}
        </p>
      </div>
    </section>
  );
}

export function ActivityCard({ done, week }: { done: number; week: number }) {
  return (
    <section aria-label="Actividades completadas" className={`${FRAME} p-6`}>
      <p className="flex items-center gap-1 font-bold text-blk-primary-600">
        <ShellIcon name="check_circle" size={18} /> Actividades
      </p>
      <div className="mt-3">
        <DigitCounter value={done} />
      </div>
      <p className={`mt-3 font-bold ${week > 0 ? 'text-blk-emerald-700' : 'text-shl-slate-500'}`}>
        {week > 0 ? `+${week} esta semana` : 'Completadas en esta tablet'}
      </p>
    </section>
  );
}

export function BookRow({ count, children }: { count: number; children: ReactNode }) {
  const headingId = useId();
  const countId = useId();
  // The books section below bears the same heading: the count tells the two landmarks apart.
  return (
    <section id="tus-libros" aria-labelledby={`${headingId} ${countId}`} className={`${FRAME} p-5 md:col-span-2`}>
      <div className="mb-4 flex items-end gap-3">
        <h2 id={headingId} className="text-lg font-bold text-shl-slate-900">
          Tus libros
        </h2>
        <p id={countId} className="text-sm font-semibold text-shl-slate-500">
          {countLabel(count, 'libro', 'libros')}
        </p>
      </div>
      <div className="grid grid-cols-3 gap-4">{children}</div>
    </section>
  );
}
