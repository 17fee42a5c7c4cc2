#!/usr/bin/env bash
# Writes the two small colour emoji faces that hold the emoji the interface
# itself draws (self-assessment faces, results, hints, the glossary book):
# web/assets/fonts/noto-color-emoji-ui-3.woff2 and -ui-9.woff2, cut from the
# bundled subsets 3 and 9. Each emoji of a subset's picture document costs the
# whole document on first use (subset 9's is half a megabyte of SVG); the
# small faces hold only their own. styles.css names them after the subsets,
# with the same code points as below, so they win for these emoji.
#   tools/make-interface-emoji.sh
# Needs pyftsubset (fonttools) with lxml. The output is checked in.
set -euo pipefail

command -v pyftsubset >/dev/null || { echo "pyftsubset is needed (apt-get install fonttools python3-lxml)" >&2; exit 1; }

fonts="$(dirname "$0")/../web/assets/fonts"

# subset | code points (keep in step with the unicode-range in styles.css)
faces=(
  "3|U+1F4A1,U+1F4D6,U+1F4DA"
  "9|U+2B50,U+1F389,U+1F464,U+1F60A,U+1F610,U+1F61F,U+1F623,U+1F642"
)
for face in "${faces[@]}"; do
  IFS='|' read -r subset unicodes <<<"$face"
  pyftsubset "$fonts/noto-color-emoji-$subset.woff2" --unicodes="$unicodes" --layout-features='*' \
    --flavor=woff2 --output-file="$fonts/noto-color-emoji-ui-$subset.woff2"
done
