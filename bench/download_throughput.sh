#!/usr/bin/env bash
# Download throughput of download_content against curl, both fetching the same
# files from one loopback server: one 200 MB file, then 500 files of 100 KB.
# curl fetches the files sequentially over one connection (one invocation).
# Our side writes through ".part" files with an fsync per file; curl does not
# sync. Prints figures; asserts nothing.
#
#   bench/download_throughput.sh            (builds build-bench-download if needed)
#   BUILD=/path/to/build RUNS=5 bench/download_throughput.sh
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=${BUILD:-$ROOT/build-bench-download}
RUNS=${RUNS:-3}
BENCH=$BUILD/src/download/download_bench

if [ ! -x "$BENCH" ]; then
  cmake -S "$ROOT" -B "$BUILD" -DAUL_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BUILD" --target download_bench -j"$(nproc)" >/dev/null
fi

WORK=$(mktemp -d "${TMPDIR:-/tmp}/aul-dl-bench-XXXXXX")
SERVER_PID=""
cleanup() {
  exec 3>&- 2>/dev/null || true
  if [ -n "$SERVER_PID" ]; then wait "$SERVER_PID" 2>/dev/null || true; fi
  rm -rf "$WORK"
}
trap cleanup EXIT

SRV=$WORK/srv
mkdir -p "$SRV/big" "$SRV/small"
head -c $((200 * 1024 * 1024)) /dev/urandom >"$SRV/big/video.bin"
for i in $(seq -w 1 500); do head -c $((100 * 1024)) /dev/urandom >"$SRV/small/f$i.bin"; done

# The server runs until its stdin (fd 3 here) closes.
mkfifo "$WORK/ctl"
"$BENCH" serve "$SRV" <"$WORK/ctl" >"$WORK/port" &
SERVER_PID=$!
exec 3>"$WORK/ctl"
for _ in $(seq 100); do grep -q PORT "$WORK/port" 2>/dev/null && break; sleep 0.05; done
PORT=$(awk '/PORT/ {print $2}' "$WORK/port")
BASE="http://127.0.0.1:$PORT"

# Manifests and curl config files listing the same files in the same order.
write_set() {  # name, then the files' paths under $SRV
  local name=$1; shift
  local first=1
  {
    printf '{"slug":"%s","version":"1","assets":[' "$name"
    for f in "$@"; do
      [ $first -eq 1 ] || printf ','
      first=0
      printf '{"url":"%s/%s","kind":"video","size_bytes":%d}' "$BASE" "$f" "$(stat -c %s "$SRV/$f")"
    done
    printf ']}'
  } >"$SRV/$name.manifest.json"
  : >"$WORK/$name.curl"
  for f in "$@"; do
    printf 'url = "%s/%s"\noutput = "%s/curl-out/%s"\n' "$BASE" "$f" "$WORK" "$f" >>"$WORK/$name.curl"
  done
}
write_set big big/video.bin
write_set small $(cd "$SRV" && ls small/*.bin)

now() { date +%s.%N; }

best_ours() {  # slug -> best seconds over RUNS
  local best=""
  for _ in $(seq "$RUNS"); do
    rm -rf "$WORK/data"
    local s
    s=$("$BENCH" fetch "$BASE" "$1" "$WORK/data" | awk '{print $2}')
    best=$(awk -v a="$s" -v b="$best" 'BEGIN { print (b == "" || a < b) ? a : b }')
  done
  echo "$best"
}

best_curl() {  # set name -> best seconds over RUNS
  local best=""
  for _ in $(seq "$RUNS"); do
    rm -rf "$WORK/curl-out"
    mkdir -p "$WORK/curl-out/big" "$WORK/curl-out/small"
    local t0 t1 s
    t0=$(now)
    curl -s -f --config "$WORK/$1.curl"
    t1=$(now)
    s=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }')
    best=$(awk -v a="$s" -v b="$best" 'BEGIN { print (b == "" || a < b) ? a : b }')
  done
  echo "$best"
}

report() {  # label, bytes, ours, curl
  awk -v label="$1" -v bytes="$2" -v ours="$3" -v curl="$4" 'BEGIN {
    mb = bytes / 1048576
    printf "%-22s ours %7.3f s (%7.1f MB/s)   curl %7.3f s (%7.1f MB/s)   throughput ratio ours/curl %.2f\n",
           label, ours, mb / ours, curl, mb / curl, curl / ours
  }'
}

echo "download throughput, loopback, best of $RUNS runs ($(curl --version | head -1 | cut -d' ' -f1-2))"
report "1 x 200 MB" $((200 * 1024 * 1024)) "$(best_ours big)" "$(best_curl big)"
report "500 x 100 KB" $((500 * 100 * 1024)) "$(best_ours small)" "$(best_curl small)"
