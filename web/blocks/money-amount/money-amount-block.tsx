import { useState } from 'react';
import { Minus, Plus } from 'lucide-react';
import type { ContentBlock } from '../../data/document-types';
import { playAudio } from '../../shared/audio/audio-manager';
import { feedbackClip } from '../shared/math-frame/logic';
import { CheckButton, MathHeading, MathSuccessLine, MathTryAgainLine, useSuccessClip } from '../shared/math-frame/math-frame';
import { CURRENCY_SIGN, formatAmount, moneyTotal, readMoneyAmount, stepCount, totalMatches } from './logic';
import { WHEN_DISABLED } from '../shared/disabled-look';

/** "money-amount": make an amount, or a purchase's change, from bills and coins. */
export function MoneyAmountBlock({ block }: { block: ContentBlock }) {
  const record = readMoneyAmount(block);
  const [counts, setCounts] = useState<number[]>(() => record.denominations.map(() => 0));
  const [solved, setSolved] = useState(false);
  const [missed, setMissed] = useState(false);
  useSuccessClip(solved, record.successMessageAudioSrc);

  const total = moneyTotal(record.denominations, counts);
  const matches = totalMatches(total, record.expected);
  const step = (index: number, delta: 1 | -1) => {
    setCounts((c) => stepCount(c, index, delta));
    setMissed(false);
  };

  const check = () => {
    if (matches) setSolved(true);
    setMissed(!matches);
    playAudio(feedbackClip(matches));
  };

  return (
    <div className="@container flex flex-col gap-4">
      <MathHeading text={record.prompt} large />
      {record.showsChangeLine && (
        <p className="rounded-lg border border-blk-amber-200 bg-blk-amber-50 px-3 py-2 text-sm text-gray-800">
          Paga con <strong><Amount value={record.paidWith} /></strong>. Producto cuesta{' '}
          <strong><Amount value={record.itemPrice} /></strong>. Calcula y arma el cambio.
        </p>
      )}
      {/* Two cards a row need room for their buttons: with large letters in a narrow column, one a row. */}
      <div className="grid grid-cols-2 gap-3 @max-[16em]:grid-cols-1 sm:grid-cols-3">
        {record.denominations.map((d, i) => (
          <div key={i} className="flex flex-col items-center gap-2 rounded-xl border-2 border-gray-200 bg-white p-3">
            <span className="text-lg font-bold">
              <Amount value={d} />
            </span>
            <div className="flex items-center gap-2">
              <button
                type="button"
                aria-label={`Quitar ${formatAmount(d)}`}
                disabled={solved}
                onClick={() => step(i, -1)}
                className={`flex h-10 w-10 items-center justify-center rounded-full bg-gray-100 ${WHEN_DISABLED}`}
              >
                <Minus size={16} aria-hidden="true" />
              </button>
              <span className="w-8 text-center text-base font-bold" data-testid="money-count">{counts[i]}</span>
              <button
                type="button"
                aria-label={`Agregar ${formatAmount(d)}`}
                disabled={solved}
                onClick={() => step(i, 1)}
                className={`flex h-10 w-10 items-center justify-center rounded-full bg-primary-100 text-primary-700 ${WHEN_DISABLED}`}
              >
                <Plus size={16} aria-hidden="true" />
              </button>
            </div>
          </div>
        ))}
      </div>
      <div className="flex flex-wrap items-center justify-between gap-x-3 rounded-xl bg-gray-50 px-4 py-3">
        <span className="max-w-full font-semibold text-gray-700">Total armado:</span>
        <span data-testid="money-total" className={`max-w-full text-2xl font-bold ${matches ? 'text-primary-700' : 'text-gray-800'}`}>
          <Amount value={total} />
        </span>
      </div>
      {!solved && <CheckButton wide disabled={total === 0} onClick={check} />}
      {missed && <MathTryAgainLine />}
      {solved && <MathSuccessLine message={record.successMessage} />}
    </div>
  );
}

/**
 * An amount as read, the sign before the number: a line too narrow for both
 * (large letters in a narrow column) goes on after the sign rather than break
 * the number. A missing payment or price leaves the bare sign.
 */
function Amount({ value }: { value: number | undefined }) {
  if (value === undefined) return <>{CURRENCY_SIGN}</>;
  return (
    <>
      {CURRENCY_SIGN}
      <wbr />
      {formatAmount(value).slice(CURRENCY_SIGN.length)}
    </>
  );
}
