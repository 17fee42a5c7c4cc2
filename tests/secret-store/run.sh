#!/usr/bin/env bash
# Runs the secret-store tests against a real Secret Service: a private D-Bus
# session with its own gnome-keyring, unlocked with a throw-away password in a
# throw-away home, so the user's own keyring is never touched.
# Usage: tests/secret-store/run.sh [path/to/secret_store_test] [gtest args...]
set -euo pipefail
cd "$(dirname "$0")/../.."

if [ "${1:-}" != "--inside" ]; then
  binary="${1:-build/src/commands/secret_store_test}"
  [ $# -gt 0 ] && shift
  [ -x "$binary" ] || { echo "secret-store: no test program at $binary" >&2; exit 1; }
  for tool in dbus-run-session gnome-keyring-daemon; do
    command -v "$tool" >/dev/null || { echo "secret-store: $tool is not installed" >&2; exit 1; }
  done
  exec dbus-run-session -- "$0" --inside "$(realpath "$binary")" "$@"
fi

shift
binary="$1"
shift
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_DATA_HOME="$scratch/data" XDG_RUNTIME_DIR="$scratch/run" XDG_CONFIG_HOME="$scratch/config"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# No display: a keyring that wanted to prompt fails at once instead of waiting.
unset DISPLAY WAYLAND_DISPLAY
# The daemon reads the new login keyring's password from stdin and prints its
# variables once the keyring is ready; it ends with the D-Bus session.
eval "$(printf 'aul-test-keyring' | gnome-keyring-daemon --unlock --components=secrets)"
export GNOME_KEYRING_CONTROL
AUL_REQUIRE_SECRET_SERVICE=1 "$binary" "$@"
