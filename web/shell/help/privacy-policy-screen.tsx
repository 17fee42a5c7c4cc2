import { Fragment } from 'react';
import { PRIVACY_SECTIONS, PRIVACY_UPDATED, type PrivacyBlock } from './privacy-policy';

function Block({ block }: { block: PrivacyBlock }) {
  if (block.kind === 'list') {
    return (
      <ul className="mb-3 list-disc pl-6 text-label leading-relaxed">
        {block.items.map((item) => (
          <li key={item} className="mb-1 last:mb-0">
            {item}
          </li>
        ))}
      </ul>
    );
  }
  return (
    <p className="mb-3 text-label leading-relaxed">
      {block.lead && <strong>{block.lead}</strong>}
      {block.text}
    </p>
  );
}

export function PrivacyPolicyScreen() {
  return (
    <article className="mx-auto max-w-3xl px-6 py-8 text-blk-text-strong lg:px-8">
      <header>
        <h2 className="text-2xl font-extrabold">Política de Privacidad</h2>
        <p className="text-sm text-shl-gray-500">Aulavera · {PRIVACY_UPDATED}</p>
      </header>
      {PRIVACY_SECTIONS.map((section) => (
        <Fragment key={section.heading}>
          <h2 className="mt-7 mb-2 text-base font-bold">{section.heading}</h2>
          {section.blocks.map((block, index) => (
            <Block key={index} block={block} />
          ))}
        </Fragment>
      ))}
    </article>
  );
}
