import type { SelectionDocument } from './logic';

/** A picture alone, fitted inside the card. */
export function ImageDocument({ doc }: { doc: SelectionDocument }) {
  return (
    <div className="flex h-full w-full items-center justify-center p-3">
      {doc.imageSrc && (
        <img src={doc.imageSrc} alt={doc.imageAlt || doc.title} className="max-h-56 w-full rounded-lg object-contain" />
      )}
    </div>
  );
}
