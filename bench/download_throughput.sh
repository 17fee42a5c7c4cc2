#!/usr/bin/env bash
# Download throughput of download_content against curl, both fetching the same
# files from one loopback server: one 200 MB file, then 500 files of 100 KB.
# curl fetches the files sequentially over one connection (one invocation).
# Our side writes through ".part" files and flushes each file to stable
# storage before the next one; plain curl does not flush, so beside it stands
# "curl + flush": the same curl run followed by `sync -d` over the files, which
# flushes each file's data in turn, one file at a time. Each set is measured
# with its files written on disk (under TMPDIR) and on a tmpfs (TMPFS_DIR).
# Prints figures; asserts nothing.
#
#   bench/download_throughput.sh            (builds build-bench-download if needed)
#   BUILD=/path/to/build RUNS=5 TMPFS_DIR=/dev/shm bench/download_throughput.sh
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
TMPFS_DIR=${TMPFS_DIR:-/dev/shm}
if [ "$(stat -f -c %T "$TMPFS_DIR")" != tmpfs ]; then
  echo "TMPFS_DIR=$TMPFS_DIR is not a tmpfs" >&2
  exit 1
fi
RAM=$(mktemp -d "$TMPFS_DIR/aul-dl-bench-XXXXXX")
SERVER_PID=""
cleanup() {
  exec 3>&- 2>/dev/null || true
  if [ -n "$SERVER_PID" ]; then wait "$SERVER_PID" 2>/dev/null || true; fi
  rm -rf "$WORK" "$RAM"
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
    printf 'url = "%s/%s"\noutput = "curl-out/%s"\n' "$BASE" "$f" "$f" >>"$WORK/$name.curl"
  done
  (cd "$SRV" && printf 'curl-out/%s\n' "$@") >"$WORK/$name.files"
}
write_set big big/video.bin
write_set small $(cd "$SRV" && ls small/*.bin)

now() { date +%s.%N; }

best_of() {  # seconds... -> the smallest
  printf '%s\n' "$@" | sort -g | head -1
}

ours_once() {  # slug, destination folder -> seconds
  rm -rf "$2/data"
  "$BENCH" fetch "$BASE" "$1" "$2/data" | awk '{print $2}'
}

curl_once() {  # set name, destination folder, flush (0/1) -> seconds
  rm -rf "$2/curl-out"
  mkdir -p "$2/curl-out/big" "$2/curl-out/small"
  local t0 t1
  t0=$(now)
  (cd "$2" && curl -s -f --config "$WORK/$1.curl")
  if [ "$3" = 1 ]; then (cd "$2" && xargs sync -d <"$WORK/$1.files"); fi
  t1=$(now)
  awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.3f", b - a }'
}

measure() {  # label, set name, slug, bytes, destination folder
  local ours=() plain=() flushed=()
  # Interleaved, so drift in the machine's load hits all three alike.
  for _ in $(seq "$RUNS"); do
    ours+=("$(ours_once "$3" "$5")")
    plain+=("$(curl_once "$2" "$5" 0)")
    flushed+=("$(curl_once "$2" "$5" 1)")
  done
  rm -rf "$5/data" "$5/curl-out"
  awk -v label="$1" -v bytes="$4" -v ours="$(best_of "${ours[@]}")" -v curl="$(best_of "${plain[@]}")" \
      -v flushed="$(best_of "${flushed[@]}")" 'BEGIN {
    mb = bytes / 1048576
    printf "%-22s ours %7.3f s (%6.1f MB/s)  curl %7.3f s (%6.1f MB/s)  curl + flush %7.3f s (%6.1f MB/s)  ours/curl %.2f  ours/(curl + flush) %.2f\n",
           label, ours, mb / ours, curl, mb / curl, flushed, mb / flushed, curl / ours, flushed / ours
  }'
}

echo "download throughput, loopback, best of $RUNS runs ($(curl --version | head -1 | cut -d' ' -f1-2)); ratios are throughput, higher is ours faster"
echo "on disk ($(findmnt -n -o FSTYPE -T "$WORK") under $(dirname "$WORK")):"
measure "  1 x 200 MB" big big $((200 * 1024 * 1024)) "$WORK"
measure "  500 x 100 KB" small small $((500 * 100 * 1024)) "$WORK"
echo "on tmpfs ($TMPFS_DIR):"
measure "  1 x 200 MB" big big $((200 * 1024 * 1024)) "$RAM"
measure "  500 x 100 KB" small small $((500 * 100 * 1024)) "$RAM"
