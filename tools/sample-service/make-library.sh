#!/bin/sh
# Regenerates the sample library (media and API documents) under library/.
# Needs espeak-ng (Spanish voice), sox, ffmpeg, ImageMagick and DejaVu fonts from Debian.
set -eu
here=$(cd "$(dirname "$0")" && pwd)

# scripts/setup.sh installs them; this names each one that is missing.
"$here/../../scripts/check-programs.sh" library

node "$here/make-library.mjs"
du -sh "$here/library"
