#!/usr/bin/env bash
# Checks that every outside program a script will call is present, naming
# each missing one with its Debian package, before anything starts.
#   scripts/check-programs.sh [test|library|static|voice|bench]   (default test)
set -uo pipefail
source "$(dirname "$0")/programs.sh"
who="${1:-test}"
if ! aul_check_programs "$who"; then
  echo "some programs that the $who scripts call are missing; run scripts/setup.sh (as root or through sudo)" >&2
  exit 1
fi
