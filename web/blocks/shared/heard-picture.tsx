import { useId, type ComponentPropsWithRef } from 'react';

export interface HeardPictureProps extends Omit<ComponentPropsWithRef<'img'>, 'alt'> {
  /** The picture's description; none or blank for a picture that only adorns. */
  alt?: string;
  /** Classes of the holder, which stands where the picture stood (a flex or grid item's sizing). */
  holderClassName?: string;
}

/**
 * A picture whose description say-all speaks. In WebKit's text for screen readers a picture is
 * one object, which Orca's say-all says as "link" and nothing more, or passes over. So its
 * description stands in unseen words of a paragraph of its own, and the picture, owned by an
 * empty element after it, leaves that paragraph's objects; unseen words outside a paragraph are
 * never read. The holder is a block of no look of its own: a floated picture floats out of it
 * as before, any other keeps its size.
 */
export function HeardPicture({ alt, id, holderClassName, ...img }: HeardPictureProps) {
  const ownId = useId();
  const pictureId = id ?? ownId;
  if (!alt?.trim()) {
    return (
      <div className={holderClassName}>
        <img {...img} id={id} alt={alt} />
      </div>
    );
  }
  return (
    <div role="paragraph" className={holderClassName}>
      <span className="sr-only">{alt}</span>
      <img {...img} id={pictureId} alt={alt} />
      <span aria-owns={pictureId} />
    </div>
  );
}
