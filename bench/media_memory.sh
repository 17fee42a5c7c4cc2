#!/usr/bin/env bash
# Peak resident memory of the host while a 200 MB video plays through the
# loopback media endpoint, and the time to the first byte of a seek.
# Prints figures; asserts nothing. Needs a built program (AUL_BINARY, default
# build/aulavera), Xvfb, WebKitWebDriver and ffmpeg.
#   bench/media_memory.sh [MB]
set -euo pipefail
cd "$(dirname "$0")/.."
mb="${1:-200}"
video="$(mktemp -d)/large.webm"
trap 'rm -rf "$(dirname "$video")"' EXIT
echo "making a ${mb} MB video in $video ..."
tools/make-test-media.sh --large "$video" "$mb"
node bench/media_memory.mjs "$video"
