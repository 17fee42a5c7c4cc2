#!/usr/bin/env bash
# Makes the small media files the end-to-end tests play, or one large video
# for the memory benchmark. Needs ffmpeg (libvpx, libopus, libmp3lame).
#   tools/make-test-media.sh [out-dir]          clip.webm and narration.mp3 (default tests/fixtures/media)
#   tools/make-test-media.sh --large FILE MB     a WebM video of about MB megabytes
set -euo pipefail

command -v ffmpeg >/dev/null || { echo "ffmpeg is needed (apt-get install ffmpeg)" >&2; exit 1; }
ff() { ffmpeg -hide_banner -loglevel error -y "$@"; }

if [[ "${1:-}" == "--large" ]]; then
  out="$2"
  mb="${3:-200}"
  tmp="$(mktemp -d)"
  trap 'rm -rf "$tmp"' EXIT
  # Ten seconds of noise at a high bit rate, repeated without re-encoding.
  ff -f lavfi -i "testsrc2=size=640x360:rate=25,noise=alls=80:allf=t" \
     -f lavfi -i "sine=frequency=440:sample_rate=48000" -t 10 \
     -c:v libvpx -deadline realtime -cpu-used 8 -b:v 20M -minrate 20M -maxrate 20M -g 25 \
     -c:a libopus -b:a 64k "$tmp/part.webm"
  part_bytes=$(stat -c %s "$tmp/part.webm")
  copies=$(( (mb * 1024 * 1024 + part_bytes - 1) / part_bytes ))
  for _ in $(seq "$copies"); do echo "file '$tmp/part.webm'"; done > "$tmp/list.txt"
  ff -f concat -safe 0 -i "$tmp/list.txt" -c copy "$out"
  exit 0
fi

out="${1:-$(dirname "$0")/../tests/fixtures/media}"
mkdir -p "$out"
# Four seconds, a key frame every second so seeking lands quickly.
ff -f lavfi -i "testsrc2=size=160x120:rate=15" -f lavfi -i "sine=frequency=440:sample_rate=48000" -t 4 \
   -c:v libvpx-vp9 -b:v 100k -g 15 -deadline good -cpu-used 5 -c:a libopus -b:a 24k "$out/clip.webm"
# Three seconds of a tone, mono.
ff -f lavfi -i "sine=frequency=330:sample_rate=44100" -t 3 -ac 1 -c:a libmp3lame -b:a 48k "$out/narration.mp3"
ls -l "$out"
