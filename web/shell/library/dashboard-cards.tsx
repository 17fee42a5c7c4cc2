import { useId, type ReactNode } from 'react';
import { Icon } from '../../assets/icons/icon';
import { DigitCounter } from './components/digit-counter';
import { StreakMedal } from './components/streak-medal';
import { countLabel } from './library-logic';

const FRAME = 'border border-[#e2e8f0] bg-white';

export function StreakCard({ streak }: { streak: number }) {
  return (
    <section aria-label="Racha" className={`${FRAME} flex items-center gap-4 p-6`}>
      <StreakMedal days={streak} />
      <div>
        <p className="text-lg font-bold text-[#0f172a]">
          {streak > 0 ? `Racha de ${countLabel(streak, 'día', 'días')}` : 'Empieza tu racha hoy'}
        </p>
        <p className="mt-1 text-sm text-[#475569]">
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
      <p className="flex items-center gap-1 font-bold text-[#1D4DCA]">
        <Icon name="check_circle" size={18} /> Actividades
      </p>
      <div className="mt-3">
        <DigitCounter value={done} />
      </div>
      <p className={`mt-3 font-bold ${week > 0 ? 'text-[#047857]' : 'text-[#64748b]'}`}>
        {week > 0 ? `+${week} esta semana` : 'Completadas en esta tablet'}
      </p>
    </section>
  );
}

export function BookRow({ count, children }: { count: number; children: ReactNode }) {
  const headingId = useId();
  return (
    <section id="tus-libros" aria-labelledby={headingId} className={`${FRAME} p-5 md:col-span-2`}>
      <div className="mb-4 flex items-end gap-3">
        <h2 id={headingId} className="text-lg font-bold text-[#0f172a]">
          Tus libros
        </h2>
        <span className="text-sm font-semibold text-[#64748b]">{countLabel(count, 'cuento', 'cuentos')}</span>
      </div>
      <div className="grid grid-cols-3 gap-4">{children}</div>
    </section>
  );
}
