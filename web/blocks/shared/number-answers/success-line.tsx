import { Check } from 'lucide-react';
import { StatusText } from '../../../shared/widgets/status-region';
import { useDroppedFocusCatcher } from '../../../shared/focus/catch-dropped-focus';

/** A success line's frame and mark colours; the maths blocks keep their own tokens. */
export interface SuccessLook {
  box: string;
  mark: string;
}

const BLOCK_LOOK: SuccessLook = { box: 'border-blk-right-soft bg-blk-indigo-50 text-blk-primary-700', mark: 'text-blk-right-strong' };

/** The line a completed block shows. */
export function SuccessLine({ message, look = BLOCK_LOOK }: { message: string; look?: SuccessLook }) {
  const catcher = useDroppedFocusCatcher();
  return (
    <StatusText
      as="div"
      text={message}
      boxRef={catcher}
      className={`rounded-xl border px-4 py-3 font-bold ${look.box}`}
    >
      {/* The mark flows with the words: a word too long for the line beside it goes under it, and
          one too long for the whole line breaks, where a flex item would run past the page. */}
      <Check size={20} strokeWidth={3} aria-hidden="true" className={`mr-1 inline-block align-[-0.2em] ${look.mark}`} />{' '}
      <span>{message}</span>
    </StatusText>
  );
}

/** The instruction above a block. */
export function BlockCaption({ text }: { text?: string }) {
  if (!text) return null;
  return <p className="text-base font-semibold text-gray-600 sm:text-lg">{text}</p>;
}
