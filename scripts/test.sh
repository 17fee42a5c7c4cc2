#!/usr/bin/env bash
# Sets up, builds and runs every test: host (CTest), interface (Vitest),
# sample service, and end to end in the real program under Xvfb.
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh || exit 1
scripts/build.sh || exit 1

status=0
step() {
  echo "== $1"
  shift
  if "$@"; then echo "== ok"; else echo "== FAILED"; status=1; fi
}

step "host tests (ctest)" ctest --test-dir build --output-on-failure -j"$(nproc)"
step "secret store tests (private D-Bus session and keyring)" tests/secret-store/run.sh build/src/commands/secret_store_test
step "interface tests (vitest)" npm test --silent
if [ -f tools/sample-service/server.test.mjs ]; then
  step "sample service tests" node --test tools/sample-service/
fi
step "style gallery (icons and contrast levels, screenshot in build-visual/)" tests/visual/gallery-screenshot.sh
step "end-to-end tests (WebKitWebDriver under Xvfb)" env AUL_BINARY="$PWD/build/aulavera" node --test --test-concurrency=1 tests/e2e/

[ $status -eq 0 ] && echo "all test suites passed" || echo "some test suites failed"
exit $status
