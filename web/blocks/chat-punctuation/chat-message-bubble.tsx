import { Fragment } from 'react';
import type { BlankRef, ChatMessage } from './logic';
import { PunctuationPicker } from './punctuation-picker';
import { lockedField } from '../shared/locked';
import { NamedField } from '../shared/named-field';
import { missingName, withGaps } from '../shared/field-names';
import { LINE_OPENER } from '../shared/text-line';

export interface ChatMessageBubbleProps {
  message: ChatMessage;
  index: number;
  values: readonly string[];
  onChange: (blank: number, value: string) => void;
  locked: boolean;
  wrong: ReadonlySet<number>;
  register: (message: number, blank: number, field: HTMLInputElement | null) => void;
  onFocusBlank: (message: number, blank: number) => void;
  pickerBlank: BlankRef | null;
  onMark: (mark: string) => void;
}

function blankLook(wrong: boolean, locked: boolean, picked: boolean): string {
  if (wrong) return 'border-blk-wrong text-blk-wrong-strong animate-[shake_0.4s_ease-in-out]';
  if (locked) return 'border-blk-right text-blk-right-strong';
  if (picked) return 'rounded-sm border-blk-info text-gray-800 ring-2 ring-blk-blue-300/40';
  return 'border-blk-border-strong text-gray-800';
}

/** One chat message with its one-mark blanks. */
export function ChatMessageBubble(props: ChatMessageBubbleProps) {
  const { message, index, values, onChange, locked, wrong, register, onFocusBlank, pickerBlank, onMark } = props;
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
            {k < message.pieces.length - 1 && (
              <span className="relative inline-block">
                {pickerBlank?.message === index && pickerBlank.blank === k && !locked && !wrong.has(k) && (
                  <PunctuationPicker expected={message.answers[k]} onMark={onMark} />
                )}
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
                  {...lockedField(locked || wrong.has(k))}
                  onChange={(e) => onChange(k, e.target.value)}
                  onFocus={() => onFocusBlank(index, k)}
                  className={`letter-field letter-in-word mx-[2px] h-7 w-6 border-0 border-b-2 bg-transparent text-center text-[15px] font-bold focus-visible:relative focus-visible:z-20 ${blankLook(
                    wrong.has(k),
                    locked,
                    pickerBlank?.message === index && pickerBlank.blank === k,
                  )}`}
                />
              </span>
            )}
          </Fragment>
        ))}
        {message.mine && <span aria-hidden="true" className="ml-1 align-bottom text-xs font-bold text-blk-blue-800">✓✓</span>}
      </div>
    </div>
  );
}
