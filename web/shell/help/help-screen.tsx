import { Check, Copy, Mail } from 'lucide-react';
import { useEffect, useRef, useState } from 'react';
import { useNavigate } from '../../shared/routing/router';
import { SUPPORT_EMAIL } from '../../data/build-config';
import { EmailAddress } from '../../shared/widgets/email-address';
import { HELP_FAQ } from './help-faq';

export const COPIED_MS = 2000;

const cardClass = 'rounded-2xl border border-blk-line bg-blk-surface shadow-sm';
const headingClass = 'px-5 pt-4 pb-2 text-xs font-bold tracking-wider text-shl-gray-600 uppercase';

export function HelpScreen() {
  const navigate = useNavigate();
  const [copied, setCopied] = useState(false);
  const resetTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);

  useEffect(() => () => clearTimeout(resetTimer.current), []);

  const copy = async () => {
    try {
      await navigator.clipboard.writeText(SUPPORT_EMAIL);
      setCopied(true);
      clearTimeout(resetTimer.current);
      resetTimer.current = setTimeout(() => setCopied(false), COPIED_MS);
    } catch {
      // Refused by the system: the button simply stays at "Copiar".
      setCopied(false);
    }
  };

  return (
    <div className="mx-auto flex max-w-3xl flex-col gap-6 px-6 py-8 lg:px-8">
      <section aria-labelledby="ayuda-contacto" className={cardClass}>
        <h2 id="ayuda-contacto" className={headingClass}>
          Soporte
        </h2>
        <div className="flex flex-wrap items-center gap-3 px-5 pb-4">
          <span className="flex h-10 w-10 shrink-0 items-center justify-center rounded-xl bg-shl-primary-50 text-blk-primary-600">
            <Mail size={20} aria-hidden="true" />
          </span>
          {/* Where the address has too little room beside the button, the button goes under it. */}
          <div className="min-w-0 flex-1 basis-48">
            <div className="text-label font-semibold text-blk-text-strong">Escríbenos a</div>
            <div className="text-base font-bold break-words text-blk-primary-600 select-all">
              <EmailAddress address={SUPPORT_EMAIL} />
            </div>
            <div className="text-xs text-shl-gray-600">
              Cuéntanos qué pasó, en qué libro o fascículo, y el modelo de tu tableta o computadora.
            </div>
          </div>
          <button
            type="button"
            aria-live="polite"
            onClick={() => void copy()}
            className="flex min-h-11 items-center gap-2 rounded-xl bg-shl-gray-100 px-4 font-semibold text-blk-text-strong hover:bg-shl-gray-200"
          >
            {copied ? (
              <>
                <Check size={18} aria-hidden="true" className="text-shl-emerald-600" />
                Copiado
              </>
            ) : (
              <>
                <Copy size={18} aria-hidden="true" />
                Copiar
              </>
            )}
          </button>
        </div>
      </section>

      <section aria-labelledby="ayuda-faq" className={cardClass}>
        <h2 id="ayuda-faq" className={headingClass}>
          Preguntas frecuentes
        </h2>
        <ul>
          {HELP_FAQ.map(({ icon: FaqIcon, q, a }) => (
            <li key={q} className="flex gap-3 border-b border-shl-gray-100 px-5 py-4 last:border-b-0">
              <span className="flex h-9 w-9 shrink-0 items-center justify-center rounded-xl bg-shl-primary-50 text-blk-primary-600">
                <FaqIcon size={18} aria-hidden="true" />
              </span>
              <div>
                <div className="text-label font-semibold text-blk-text-strong">{q}</div>
                <p className="text-sm leading-relaxed text-shl-gray-600">{a}</p>
              </div>
            </li>
          ))}
        </ul>
      </section>

      <div>
        <button
          type="button"
          onClick={() => navigate('/ajustes')}
          className="min-h-11 rounded-xl px-3 font-semibold text-blk-primary-600 hover:bg-shl-primary-50"
        >
          Ir a Ajustes →
        </button>
      </div>
    </div>
  );
}
