#!/usr/bin/env bash
# Sets up, builds and runs every test: host (CTest), interface (Vitest),
# sample service, and end to end in the real program under Xvfb.
# Ends with the time of each step and one line of counts.
set -uo pipefail
cd "$(dirname "$0")/.."

logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
status=0
passed=0
failed=0
times=()
started=$SECONDS

# count KIND LOG: adds the test counts that the runner of KIND printed in LOG.
count() {
  local p=0 f=0 line
  case "$1" in
    ctest)
      line=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "$2" | tail -n1)
      if [ -n "$line" ]; then
        f=$(sed -E 's/.* ([0-9]+) tests failed out of.*/\1/' <<<"$line")
        p=$(( $(sed -E 's/.*out of ([0-9]+).*/\1/' <<<"$line") - f ))
      fi ;;
    gtest)
      p=$(sed -nE 's/^\[  PASSED  \] ([0-9]+) tests?\..*/\1/p' "$2" | tail -n1)
      f=$(sed -nE 's/^\[  FAILED  \] ([0-9]+) tests?, listed below.*/\1/p' "$2" | tail -n1) ;;
    plain)
      line=$(grep -E '(^|: )[0-9]+ passed, [0-9]+ failed$' "$2" | tail -n1 | grep -oE '[0-9]+ passed, [0-9]+ failed$')
      [ -n "$line" ] && read -r p _ f _ <<<"${line/,/}" ;;
    node)
      p=$(sed -nE 's/^(# |ℹ )pass ([0-9]+)$/\2/p' "$2" | tail -n1)
      f=$(sed -nE 's/^(# |ℹ )fail ([0-9]+)$/\2/p' "$2" | tail -n1) ;;
  esac
  echo "${p:-0} ${f:-0}"
}

# step NAME KIND COMMAND...: runs one suite, keeps its time and its counts.
# A suite that fails without naming a failed test counts as one failure.
step() {
  local name="$1" kind="$2" t0=$SECONDS ok=1 p f
  shift 2
  echo "== $name"
  "$@" 2>&1 | tee "$logs/step.log"
  [ "${PIPESTATUS[0]}" -eq 0 ] || ok=0
  read -r p f < <(count "$kind" "$logs/step.log")
  if [ $ok -eq 1 ]; then echo "== ok"; else echo "== FAILED"; status=1; [ "$f" -gt 0 ] || f=1; fi
  passed=$((passed + p))
  failed=$((failed + f))
  times+=("$(printf '%6d s  %s' $((SECONDS - t0)) "$name")")
}

report() {
  echo "== time of each step"
  printf '%s\n' "${times[@]}"
  printf '%6d s  total\n' $((SECONDS - started))
  [ $status -eq 0 ] && echo "all test suites passed" || echo "some test suites failed"
  echo "$passed passed, $failed failed"
}

# Set-up and build: nothing else can run if either fails.
step "set-up (apt packages, npm ci)" none scripts/setup.sh
# Even when the set-up could not install them, say which programs are missing.
if ! scripts/check-programs.sh test || [ $status -ne 0 ]; then
  status=1
  report
  exit 1
fi
step "build (interface and host)" none scripts/build.sh
if [ $status -ne 0 ]; then report; exit 1; fi

step "host tests (ctest)" ctest ctest --test-dir build --output-on-failure -j"$(nproc)"
step "secret store tests (private D-Bus session and keyring)" gtest tests/secret-store/run.sh build/src/commands/secret_store_test
step "interface tests (vitest)" plain npm test --silent
if [ -f tools/sample-service/server.test.mjs ]; then
  step "sample service tests" node node --test tools/sample-service/
fi
step "style gallery (icons and contrast levels, screenshot in build-visual/)" plain tests/visual/gallery-screenshot.sh
# One file at a time unless AUL_E2E_LANES says more (see run.mjs): two at a time on two busy
# cores took a sixth less time, but a screen's readiness or a script's answer was now and then lost.
# The block sweep pictures only its failures here: nobody looks at the rest, and they cost minutes.
step "end-to-end tests (WebKitWebDriver under Xvfb)" node env AUL_BINARY="$PWD/build/aulavera" AUL_E2E_LANES="${AUL_E2E_LANES:-1}" AUL_SWEEP_PICTURES="${AUL_SWEEP_PICTURES:-0}" node tests/e2e/run.mjs

report
exit $status
