# Sourced by the scripts: every outside program that the scripts, tests, tools
# and benchmarks call, with the Debian package that provides it. setup.sh
# installs these packages; check-programs.sh looks for the programs.

# ImageMagick by the names only Debian's package installs: another program
# called `convert` or `import` may stand earlier in PATH.
AUL_CONVERT=convert-im6.q16
AUL_IMPORT=import-im6.q16
AUL_MINIBROWSER_DEFAULT=/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser

# program|package|who calls it (test: scripts/test.sh, the build and the
# checks it runs; library: the sample library; static, voice: the other
# tools/ scripts; fonts: tools/make-interface-emoji.sh; bench: bench/)
AUL_PROGRAMS=(
  "cmake|cmake|test bench"
  "ctest|cmake|test"
  "c++|g++|test bench"
  "make|make|test bench"
  "pkg-config|pkg-config|test bench"
  "node|nodejs|test library bench"
  "npm|npm|test"
  "npx|npm|test"
  "dbus-daemon|dbus-daemon|test bench"
  "dbus-run-session|dbus-daemon|test"
  "gnome-keyring-daemon|gnome-keyring|test bench"
  "Xvfb|xvfb|test bench"
  "xdotool|xdotool|test"
  "/usr/bin/WebKitWebDriver|webkit2gtk-driver|test bench"
  "$AUL_MINIBROWSER_DEFAULT|libwebkit2gtk-4.1-0|test bench"
  "python3|python3|test bench"
  "/usr/bin/python3|python3|test"
  "/usr/libexec/at-spi-bus-launcher|at-spi2-core|test"
  "/usr/libexec/at-spi2-registryd|at-spi2-core|test"
  "/usr/lib/python3/dist-packages/gi/__init__.py|python3-gi|test"
  "/usr/lib/x86_64-linux-gnu/girepository-1.0/Atspi-2.0.typelib|gir1.2-atspi-2.0|test"
  "/usr/bin/orca|orca|test"
  "curl|curl|test bench"
  "$AUL_IMPORT|imagemagick|test"
  "$AUL_CONVERT|imagemagick|library static bench"
  "xwd|x11-apps|bench"
  "stdbuf|coreutils|bench"
  "sync|coreutils|bench"
  "findmnt|util-linux|bench"
  "unshare|util-linux|test"
  "ip|iproute2|test"
  "mount|mount|test"
  "umount|mount|test"
  "sqlite3|sqlite3|test bench"
  "ffmpeg|ffmpeg|library voice bench"
  "espeak-ng|espeak-ng|library voice"
  "sox|sox|library"
  "soxi|sox|library"
  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf|fonts-dejavu-core|library"
  "pyftsubset|fonttools|fonts"
  "/usr/lib/python3/dist-packages/lxml|python3-lxml|fonts"
)

# Prints one line for each program that WHO calls and that is missing, and
# fails if there was one.
aul_check_programs() {
  local who="$1" entry program package users missing=0
  for entry in "${AUL_PROGRAMS[@]}"; do
    IFS='|' read -r program package users <<<"$entry"
    [[ " $users " == *" $who "* ]] || continue
    if [[ "$program" == /* ]]; then
      [ -e "$program" ] && continue
    else
      # type -P also falls back on a file that is not executable.
      local found
      found=$(type -P "$program") && [ -x "$found" ] && continue
    fi
    echo "missing: $program (Debian package $package; scripts/setup.sh installs it)" >&2
    missing=1
  done
  return $missing
}
