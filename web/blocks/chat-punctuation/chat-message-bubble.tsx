import { Fragment } from 'react';
import { X } from 'lucide-react';
import type { BlankRef, ChatMessage } from './logic';
import { PunctuationPicker } from './punctuation-picker';
import { lockedField } from '../shared/locked';
import { NamedField } from '../shared/named-field';
import { missingName, withGaps } from '../shared/field-names';
import { LINE_OPENER } from '../shared/text-line';
import { wrongFieldWords } from '../shared/looks';

export interface ChatMessageBubbleProps {
  message: ChatMessage;
  index: number;
  values: readonly string[];
  onChange: (blank: number, value: string) => void;
  locked: boolean;
  /** The blanks whose sign the last check found wrong, until the child changes them. */
  wrong: readonly number[];
  /** Right after a check: wrong signs shake and are locked. */
  shaking: boolean;
  /** The words that name what is wrong, which describe a wrong sign's field. */
  wrongWordsId: string;
  register: (message: number, blank: number, field: HTMLInputElement | null) => void;
  onFocusBlank: (message: number, blank: number) => void;
  pickerBlank: BlankRef | null;
  onMark: (mark: string) => void;
}

function blankLook(wrong: boolean, shaking: boolean, locked: boolean, picked: boolean): string {
  if (wrong) return `border-blk-wrong text-blk-wrong-strong ${shaking ? 'animate-[shake_0.4s_ease-in-out]' : ''}`;
  if (locked) return 'border-blk-right text-blk-right-strong';
  if (picked) return 'rounded-sm border-blk-info text-gray-800 ring-2 ring-blk-blue-300/40';
  return 'border-blk-border-strong text-gray-800';
}

/** One blank of a message: its field, the picker over it while it is in use, and an ✕ under a wrong sign. */
function ChatBlank({ blank: k, ...props }: ChatMessageBubbleProps & { blank: number }) {
  const { message, index, values, onChange, locked, wrong, shaking, wrongWordsId, register, onFocusBlank, pickerBlank, onMark } = props;
  const isWrong = !locked && wrong.includes(k);
  const held = isWrong && shaking;
  const picked = pickerBlank?.message === index && pickerBlank.blank === k;
  return (
    <span className="relative inline-block">
      {picked && !locked && !held && <PunctuationPicker expected={message.answers[k]} onMark={onMark} />}
      {/* Text (a zero-width space) opens the blank's line: with the field alone in it, Orca's
          say-all left the chat at a message that begins with a blank. */}
      {LINE_OPENER}
      {/* Its ring goes in front of its picker, whose triangle points into the ring's top. */}
      <NamedField
        ref={(el) => register(index, k, el)}
        type="text"
        name={missingName('Signo faltante', withGaps(message.pieces), k)}
        maxLength={1}
        value={values[k] ?? ''}
        {...lockedField(locked || held)}
        {...wrongFieldWords(isWrong, wrongWordsId)}
        data-status={isWrong ? 'wrong' : locked ? 'solved' : 'idle'}
        onChange={(e) => onChange(k, e.target.value)}
        // A sign already there is chosen, so the next key takes its place.
        onFocus={(e) => {
          e.target.select();
          onFocusBlank(index, k);
        }}
        className={`letter-field letter-in-word mx-[2px] h-7 w-6 border-0 border-b-2 bg-transparent text-center text-[15px] font-bold focus-visible:relative focus-visible:z-20 ${blankLook(isWrong, shaking, locked, picked)}`}
      />
      {/* A wrong sign keeps an ✕ under it until it is changed: red is not all a child sees. */}
      {isWrong && <X aria-hidden="true" data-mark="wrong" size={12} strokeWidth={3} className="absolute left-1/2 top-full -translate-x-1/2 text-blk-wrong-strong" />}
    </span>
  );
}

/** One chat message with its one-mark blanks. */
export function ChatMessageBubble(props: ChatMessageBubbleProps) {
  const { message, index, locked } = props;
  const bubble = message.mine ? 'rounded-xl rounded-tr-none bg-blk-chat-mine' : 'rounded-xl rounded-tl-none bg-white';
  const halo = locked ? 'ring-2 ring-blk-right/40 ring-offset-1' : '';
  return (
    <div data-message={index} className={`flex flex-col ${message.mine ? 'items-end' : 'items-start'}`}>
      <span className="mb-0.5 text-[11px] font-semibold text-gray-800">{message.sender}</span>
      {/* Four fifths of the chat, or all of it where that is too narrow for a word of large letters. */}
      <div className={`max-w-[max(80%,min(100%,10em))] px-3 py-2 text-[15px] font-medium leading-relaxed text-gray-900 ${bubble} ${halo}`}>
        {message.pieces.map((piece, k) => (
          <Fragment key={k}>
            {piece}
            {k < message.pieces.length - 1 && <ChatBlank {...props} blank={k} />}
          </Fragment>
        ))}
        {message.mine && <span aria-hidden="true" className="ml-1 align-bottom text-xs font-bold text-blk-blue-800">✓✓</span>}
      </div>
    </div>
  );
}
