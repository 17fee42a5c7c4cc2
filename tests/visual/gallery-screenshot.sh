#!/usr/bin/env bash
# Builds the icon and contrast gallery, opens it in WebKitGTK (the engine the
# program's window uses) under Xvfb, and saves a screenshot to look at.
# Usage: tests/visual/gallery-screenshot.sh [output.png]
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
source "$ROOT/scripts/programs.sh"
OUT=$(realpath -m "${1:-$ROOT/build-visual/gallery.png}")
BROWSER=${AUL_MINIBROWSER:-$AUL_MINIBROWSER_DEFAULT}
WORK=$(mktemp -d)
PIDS=()

cleanup() {
  for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT

cd "$ROOT"
npx vite build -c tests/visual/vite.gallery.config.ts --outDir "$WORK/site" --logLevel warn

PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$PORT" --bind 127.0.0.1 --directory "$WORK/site" >"$WORK/http.log" 2>&1 &
PIDS+=($!)

# -displayfd picks a free display and writes its number once it is ready.
Xvfb -displayfd 3 -screen 0 1280x1000x24 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
PIDS+=($!)
for _ in $(seq 300); do [ -s "$WORK/display" ] && break; sleep 0.1; done
DISPLAY_NUM=":$(head -n1 "$WORK/display")"

for _ in $(seq 300); do
  curl -sf "http://127.0.0.1:$PORT/index.html" >/dev/null && break
  sleep 0.1
done

DISPLAY=$DISPLAY_NUM "$BROWSER" "http://127.0.0.1:$PORT/index.html" >"$WORK/browser.log" 2>&1 &
PIDS+=($!)
# The page reports its computed-style checks as one request once its fonts
# and results are painted; a busy machine may take a while to get there.
REPORT=""
for _ in $(seq $((${AUL_GALLERY_WAIT:-180} * 10))); do
  REPORT=$(grep -o 'GET /checks?[^ ]*' "$WORK/http.log" | head -n1 || true)
  [ -n "$REPORT" ] && break
  sleep 0.1
done

mkdir -p "$(dirname "$OUT")"
"$AUL_IMPORT" -display "$DISPLAY_NUM" -window root "$OUT"
echo "screenshot: $OUT"

if [ -z "$REPORT" ]; then
  echo "gallery: the page reported no checks within ${AUL_GALLERY_WAIT:-180} s" >&2
  exit 1
fi
FAILED=$(sed -E 's/.*failed=([0-9]+).*/\1/' <<<"$REPORT")
TOTAL=$(sed -E 's/.*of=([0-9]+).*/\1/' <<<"$REPORT")
echo "gallery checks: $((TOTAL - FAILED)) passed, $FAILED failed"
if [ "$FAILED" != 0 ]; then
  python3 -c 'import sys, urllib.parse; print(urllib.parse.unquote(sys.argv[1].split("names=")[1]))' "$REPORT" >&2
  exit 1
fi
