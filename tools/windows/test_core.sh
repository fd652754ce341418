#!/usr/bin/env bash
# Builds the core and core_tests for Windows with MinGW-w64 (the toolchain file
# cmake/mingw-w64-x86_64.cmake, GoogleTest built from /usr/src/googletest) and runs core_tests.exe
# under Wine twice: with Wine's default ANSI code page (1252) and with a Japanese Windows' (932).
# Each run checks the code page it got and names every skipped test with its reason; a run stuck
# for ten minutes fails.
#   tools/windows/test_core.sh [--build-only] [build folder, default build-windows]
set -euo pipefail
cd "$(dirname "$0")/../.."
build_only=no
if [ "${1:-}" == --build-only ]; then
  build_only=yes
  shift
fi
build="${1:-build-windows}"

# -O1 without debug information: nearly half the compile time of -O2 -g, and nothing here is
# run under a debugger.
cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" >/dev/null
cmake --build "$build" -j "$(nproc)" --target core_tests
[ $build_only == no ] || exit 0

# A Wine prefix of the build's own, made on the first run (about 15 s) and kept for the next.
export WINEPREFIX="$(cd "$build" && pwd)/wine-prefix"
export WINEDEBUG=-all
# No offer to install Wine's .NET and HTML engines while the prefix is made, which would wait
# for a click where a display is reachable; the tests need neither.
export WINEDLLOVERRIDES="mscoree,mshtml="
stop_wine() { wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT

# What a run shows: the code page it got, every skipped or failed test with its reason, the
# summary; the whole output stays in the build folder.
summary() {
  awk '
    /^\[ RUN/ { in_test = 1; lines = ""; next }
    in_test && /^ANSI code page/ { print; next }
    in_test && /^\[ +OK +\]/ { in_test = 0; next }
    in_test && /^\[ +(SKIPPED|FAILED) +\]/ { printf "%s%s\n", lines, $0; in_test = 0; next }
    in_test { lines = lines $0 "\n"; next }
    /^\[==========\] .* ran/ { tail = 1 }
    tail { print }
  '
}

# Wine takes its ANSI code page from the locale of the environment (the registry's
# Nls\CodePage\ACP it rewrites at start): LC_ALL=ja_JP.UTF-8 gives 932. That locale must exist,
# or Wine takes the Unix file names for ASCII and no Japanese name can be made; it is compiled
# once into the build folder (package locales has its source) instead of into the system's.
locales="$(cd "$build" && pwd)/locale"
if [ ! -d "$locales/ja_JP.UTF-8" ]; then
  mkdir -p "$locales"
  localedef -i ja_JP -f UTF-8 "$locales/ja_JP.UTF-8"
fi
export LOCPATH="$locales"

status=0
for run in "1252 C.UTF-8" "932 ja_JP.UTF-8"; do
  read -r code_page locale <<<"$run"
  log="$build/core_tests-$code_page.log"
  echo "== core_tests.exe under Wine, ANSI code page $code_page =="
  (cd "$build" && env -u DISPLAY -u WAYLAND_DISPLAY LC_ALL="$locale" \
    TARNWICK_ANSI_CODE_PAGE="$code_page" timeout 600 wine core_tests.exe) \
    >"$log" 2>&1 || status=1
  tr -d '\r' <"$log" | summary
  wineserver -w
done
exit $status
