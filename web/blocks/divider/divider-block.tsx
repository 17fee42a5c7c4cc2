/** "divider": a plain rule; the dispatcher draws it itself. */
export function DividerBlock() {
  return <hr className="border-t border-gray-200" />;
}
