import type { Ref } from 'react';
import { StatusText } from './status-region';
import { opensWithPraise } from './success-pattern';
import { useDroppedFocusCatcher } from '../focus/catch-dropped-focus';

/** The green box of a solved block, announced through the block's status region. */
export function SuccessBanner({ title, message, boxRef }: { title: string; message?: string; boxRef?: Ref<HTMLElement> }) {
  const withTitle = !opensWithPraise(message);
  const catcher = useDroppedFocusCatcher(boxRef);
  const spoken = [withTitle ? title : '', message ?? ''].filter((t) => t !== '').join(' ');
  return (
    <StatusText
      as="div"
      text={spoken}
      boxRef={catcher}
      className="animate-[fade-in-up_0.4s_ease-out_both] rounded-2xl border border-blk-right/20 bg-blk-right-soft p-5 text-center"
    >
      {withTitle && <p className="text-xl font-extrabold text-blk-right-strong">{title}</p>}
      <p className="text-sm text-blk-right-strong">{message}</p>
    </StatusText>
  );
}
