import { Fragment } from 'react';

/**
 * An e-mail address that, where its line is too short (large letters, a
 * narrow window), breaks after "@" or before a dot rather than inside a word.
 */
export function EmailAddress({ address }: { address: string }) {
  const pieces = address.split(/(?<=@)|(?=\.)/);
  return (
    <>
      {pieces.map((piece, i) => (
        <Fragment key={i}>
          {i > 0 && <wbr />}
          {piece}
        </Fragment>
      ))}
    </>
  );
}
