#!/bin/sh
# Regenerates the sample library (media and API documents) under library/.
# Needs espeak-ng (Spanish voice), sox, ffmpeg and ImageMagick from Debian.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

missing=""
command -v espeak-ng >/dev/null 2>&1 || missing="$missing espeak-ng"
command -v sox >/dev/null 2>&1 || missing="$missing sox"
command -v ffmpeg >/dev/null 2>&1 || missing="$missing ffmpeg"
command -v convert >/dev/null 2>&1 || missing="$missing imagemagick"
if [ -n "$missing" ]; then
  if [ "$(id -u)" = 0 ]; then
    apt-get install -y $missing
  else
    echo "missing tools:$missing (apt-get install -y$missing)" >&2
    exit 1
  fi
fi

node "$here/make-library.mjs"
du -sh "$here/library"
