#!/usr/bin/env bash
# Sets everything up, builds and runs every test of Tarnwick: the test suite (with the Windows,
# fuzz and sanitizer builds made beside it), the core's tests built for Windows under Wine, a
# short run of every fuzz target, the test suite again built with AddressSanitizer and
# UndefinedBehaviorSanitizer, and last the program for Windows as its zip with its suite under
# Wine (whose first run builds Qt for Windows into a cache outside the checkout: about 21
# minutes; later runs about 2).
#
# A suite that cannot run on this machine (a tool missing, no X server, compositor or screen
# reader bus) fails the run, naming what is missing. TARNWICK_ALLOW_SKIP=1 lets such suites be
# skipped instead.
set -euo pipefail
cd "$(dirname "$0")"
# done_step <what>: says how long the run has taken so far, after each step.
started=$SECONDS
done_step() { echo "== $1 done: $((SECONDS - started)) s into the run"; }
source tools/setup.sh
tarnwick_install_missing "${TARNWICK_RUN_PACKAGES[@]}" "${TARNWICK_TEST_PACKAGES[@]}"
done_step "installing"
tarnwick_build build
done_step "the build"

# The Windows, fuzz and sanitizer builds and the Windows zip are made beside the suite at the
# lowest priority (on a machine's first run, Qt for Windows too): the end-to-end suites spend much
# of their time waiting on windows, and those spare moments build them. Every process of the
# suite outranks them, so the suites' busy passes load the machine as they always do, and an idle
# pass meets a compiler that steps aside at once. The sanitizer suite is built with clang at -O1
# with line tables: clang compiles sanitized code about three times faster than g++, and the
# reports still name file and line. (Not in the fuzz targets' build: its coverage hooks slow the
# tests down.)
extra_builds() {
  tools/windows/test_core.sh --build-only build-windows &&
    fuzz/run.sh --build &&
    cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_SANITIZE=ON \
      -DCMAKE_CXX_COMPILER="$(command -v clang++ || command -v clang++-14)" \
      -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" >/dev/null &&
    cmake --build build-asan -j "$(nproc)" --target core_tests gui_tests &&
    tools/windows/build.sh --no-test build-windows-zip
}
export -f extra_builds
# In a process group of their own, so they stop with the run, whatever ends it.
setsid nice -n 19 bash -c extra_builds >build/extra-builds.log 2>&1 &
extra_pid=$!
trap 'kill -- -$extra_pid 2>/dev/null || true' EXIT

# One test more than there are cores: the end-to-end suites spend much of their time waiting on
# windows. A busy pass counts as two tests (it keeps two cores busy itself), so on 2 cores one
# other test runs beside it: that test meets the load of two busy loops, the outside load every
# suite is made to stand (tools/e2e_loop.sh). More side by side made no run shorter here: the
# builds beside the suite take what the waits leave.
ctest --test-dir build --no-tests=error --output-on-failure -j "$(($(nproc) + 1))"
done_step "the test suite"

if ! wait $extra_pid; then
  cat build/extra-builds.log
  echo "the Windows, fuzz or sanitizer build or the Windows zip failed (above)" >&2
  exit 1
fi
done_step "the Windows, fuzz and sanitizer builds and the zip (beside the suite)"

# The core's tests built for Windows and run under Wine, with a Western and a Japanese code page.
tools/windows/test_core.sh build-windows
done_step "the core's tests under Wine"

# About five seconds a target, two at a time; fuzz/run.sh --runs 10000000 is the long run.
FUZZ_JOBS="$(nproc)" fuzz/run.sh 5
done_step "the fuzz targets"

# Leak checking stays on: the suite leaks nothing, Qt's libraries included, so any report is
# news. Qt itself is not instrumented, so only our code's accesses are checked. The end-to-end
# and install tests run the normal build only.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --no-tests=error --output-on-failure -j "$(nproc)" -LE e2e -E '^install_'
done_step "the sanitizer suite"

# The Windows program, packed beside the suite, driven under Wine.
tools/windows/build.sh --test-only build-windows-zip
done_step "the Windows zip and its suite under Wine"
