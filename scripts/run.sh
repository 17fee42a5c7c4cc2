#!/usr/bin/env bash
# Sets up, builds and opens Aulavera, with the sample content service on 127.0.0.1:8765.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/programs.sh
scripts/setup.sh
scripts/build.sh

pids=()
cleanup() { for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; }
trap cleanup EXIT

if [ -z "${AUL_SAMPLE_PASSWORD:-}" ] && [ ! -f tools/sample-service/settings.json ]; then
  # The sample account's password is the service's own setting, never the program's.
  AUL_SAMPLE_PASSWORD="$(head -c 12 /dev/urandom | base64 | tr -d '/+=')"
  export AUL_SAMPLE_PASSWORD
  echo "run: sample account muestra@aulavera.test, password for this run: $AUL_SAMPLE_PASSWORD"
fi
node tools/sample-service/server.mjs --port 8765 &
pids+=($!)

if [ -z "${DISPLAY:-}" ]; then
  # No desktop session: run on a virtual display.
  export DISPLAY=:77
  Xvfb "$DISPLAY" -screen 0 1280x900x24 -nolisten tcp &
  pids+=($!)
  sleep 1
  echo "run: no DISPLAY; the window is on the virtual display $DISPLAY (screenshot: $AUL_IMPORT -display $DISPLAY -window root shot.png)"
fi
./build/aulavera
