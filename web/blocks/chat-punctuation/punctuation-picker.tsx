import { pickerMarks } from './logic';

/** The small bar of marks over the blank in use; pressing it keeps the blank's focus. */
export function PunctuationPicker({ expected, onMark }: { expected: string | undefined; onMark: (mark: string) => void }) {
  return (
    <span
      data-picker
      className="absolute bottom-full left-1/2 z-10 mb-1 flex -translate-x-1/2 gap-1 rounded-xl border-2 border-blk-blue-400 bg-white p-1 shadow-lg"
    >
      {pickerMarks(expected).map((mark) => (
        <button
          key={mark}
          type="button"
          aria-label={`Insertar ${mark}`}
          onMouseDown={(e) => e.preventDefault()}
          onClick={() => onMark(mark)}
          className="flex h-7 w-7 items-center justify-center rounded-md border border-gray-300 bg-white text-base font-bold text-gray-800 hover:border-blk-info hover:bg-blk-blue-50"
        >
          {mark}
        </button>
      ))}
      <span className="absolute left-1/2 top-full h-0 w-0 -translate-x-1/2 border-x-[6px] border-t-[6px] border-x-transparent border-t-blk-blue-400" />
    </span>
  );
}
