import type { ContentBlock } from '../../data/document-types';
import { distinctKeys } from '../shared/block-keys';
import { listLabels, readInstructionSteps, type InstructionSteps } from './logic';
import { BlockHeading } from '../shared/heading-level';
import { HeardPicture } from '../shared/heard-picture';

/** "instruction-steps": a how-to as picture cards or as a written list. */
export function InstructionStepsBlock({ block }: { block: ContentBlock }) {
  const record = readInstructionSteps(block);
  return record.layout === 'list' ? <InstructionStepsList record={record} /> : <InstructionStepsCards record={record} />;
}

function InstructionStepsCards({ record }: { record: InstructionSteps }) {
  const materialKeys = distinctKeys(record.materials.map((m) => m.name));
  const stepKeys = distinctKeys(record.steps.map((s) => s.number));
  return (
    <div className="overflow-hidden rounded-2xl border-2 border-blk-blue-200 bg-white">
      <BlockHeading className="bg-blk-blue-50 px-4 py-3 text-center text-lg font-bold text-blk-blue-800">{record.title}</BlockHeading>
      {record.materials.length > 0 && (
        <div className="flex flex-wrap items-baseline-last gap-3 px-4 pt-4">
          <span className="min-w-0 font-bold text-gray-800">Materiales</span>
          {record.materials.map((material, i) => (
            <div key={materialKeys[i]} className="flex flex-col items-center gap-1">
              {material.imageSrc && (
                <span className="flex h-14 w-14 items-center justify-center rounded-full border border-gray-300 bg-gray-50 sm:h-16 sm:w-16">
                  <HeardPicture src={material.imageSrc} alt={material.name} holderClassName="h-12 w-12" className="h-full w-full object-contain" />
                </span>
              )}
              <span className="text-xs text-gray-600">{material.name}</span>
            </div>
          ))}
        </div>
      )}
      {/* Two steps a row need room for a word each: with large letters in a narrow column, one a row. */}
      <div className="@container p-4">
        <BlockHeading depth={1} className="mb-3 font-bold text-gray-800">Pasos</BlockHeading>
        <ol className="grid grid-cols-2 gap-4 @max-[14em]:grid-cols-1 sm:grid-cols-3">
          {record.steps.map((step, i) => (
            <li key={stepKeys[i]} className="relative flex flex-col gap-2">
              <span className="absolute -left-2 -top-2 z-10 flex h-7 min-h-[1.75em] w-7 min-w-[1.75em] items-center justify-center rounded-full bg-blk-primary-600 text-sm font-bold text-white">
                {step.number}
              </span>
              <div className="flex aspect-square items-center justify-center overflow-hidden rounded-xl border-2 border-blk-right-soft">
                {step.imageSrc && (
                  <HeardPicture src={step.imageSrc} alt={step.imageAlt ?? step.text} holderClassName="h-full w-full" className="h-full w-full object-contain" />
                )}
              </div>
              <p className="text-center text-sm font-medium text-gray-800">{step.text}</p>
            </li>
          ))}
        </ol>
      </div>
    </div>
  );
}

function InstructionStepsList({ record }: { record: InstructionSteps }) {
  const labels = listLabels(record.title);
  const materialKeys = distinctKeys(record.materials.map((m) => m.name));
  const stepKeys = distinctKeys(record.steps.map((s) => s.number));
  return (
    <div className="flex flex-col gap-4 rounded-2xl border-2 border-blk-blue-200 bg-blk-amber-50/60 p-4 sm:p-6">
      <BlockHeading
        className="text-center text-2xl font-bold text-blk-amber-900"
        style={{ fontFamily: 'var(--font-patrick-hand, cursive), cursive' }}
      >
        {record.title}
      </BlockHeading>
      {(record.materials.length > 0 || record.imageSrc) && (
        <div className="flex flex-wrap items-start justify-between gap-4">
          {record.materials.length > 0 && (
            <div className="min-w-0">
              <p className="font-bold text-blk-amber-800">{labels.materials}</p>
              <ul>
                {record.materials.map((material, i) => (
                  <li key={materialKeys[i]} className="text-gray-800">
                    <span aria-hidden="true" className="mr-2 text-gray-300">•</span>
                    {material.name}
                  </li>
                ))}
              </ul>
            </div>
          )}
          {record.imageSrc && (
            <HeardPicture src={record.imageSrc} alt={record.imageAlt} holderClassName="h-32 w-32 sm:h-40 sm:w-40" className="h-full w-full rounded-xl object-cover" />
          )}
        </div>
      )}
      <div>
        <p className="mb-2 font-bold text-blk-amber-800">{labels.steps}</p>
        <ol>
          {record.steps.map((step, i) => (
            <li key={stepKeys[i]} className="border-b border-blk-amber-200/60 py-2 last:border-b-0">
              <span className="whitespace-nowrap font-bold text-blk-amber-700">PASO {step.number}:</span> {step.text}
            </li>
          ))}
        </ol>
      </div>
    </div>
  );
}
