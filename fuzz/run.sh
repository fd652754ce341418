#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer) into
# build-fuzz/ and runs each one, on one core, starting from its committed corpus fuzz/corpus/<target>/
# (copied, so the committed seeds stay small).
#
#   fuzz/run.sh <seconds per target> [target...]    run each target for that long
#   fuzz/run.sh --runs <executions> [target...]     run each target for that many executions
#   fuzz/run.sh --build                               only configure and build the targets
#
# With --runs, FUZZ_MAX_SECONDS also ends each target after that many seconds.
# FUZZ_BUILD names another build folder (default build-fuzz), so a long run and a short one can
# go on side by side. FUZZ_JOBS=<n> runs n targets at a time (default 1), taking them in the
# order given, so give the slowest first.
#
# Prints a line per target (executions, seconds, result) and a summary; exits 1 when a target
# crashed, failed a check or drew a sanitizer report. The input that did it is kept in
# <build>/findings/<target>/ for reproducing: <build>/fuzz/<target> <that file>.
set -uo pipefail
cd "$(dirname "$0")/.."

limit=()
build_only=no
if [ "${1:-}" == "--build" ]; then
  build_only=yes
elif [ "${1:-}" == "--runs" ]; then
  limit=(-runs="$2")
  [ -n "${FUZZ_MAX_SECONDS:-}" ] && limit+=(-max_total_time="$FUZZ_MAX_SECONDS")
  shift 2
else
  limit=(-max_total_time="${1:-5}")
  shift || true
fi

build="${FUZZ_BUILD:-build-fuzz}"
cxx=$(command -v clang++ || command -v clang++-14 || true)
if [ -z "$cxx" ]; then
  echo "fuzz: clang++ is not installed (Debian packages clang and libclang-rt-14-dev)" >&2
  exit 1
fi
# -O1 with line tables: a third quicker to compile than -O2 -g, and the sanitizers' reports still
# name file and line.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNWICK_FUZZ=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DCMAKE_CXX_COMPILER="$cxx" >/dev/null || exit 1
cmake --build "$build" -j "$(nproc)" --target fuzz_all >/dev/null || {
  cmake --build "$build" -j 1 --target fuzz_all
  exit 1
}
[ "$build_only" == yes ] && exit 0

targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=($(ls fuzz/corpus))
FUZZ_SCRATCH=$(mktemp -d /dev/shm/tarnwick-fuzz.XXXXXX 2>/dev/null || mktemp -d)
export FUZZ_SCRATCH
trap 'rm -rf "$FUZZ_SCRATCH"' EXIT
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# Runs one target and writes its line of the table to <build>/<target>.result.
run_one() {
  local t=$1 work="$build/work/$1" findings="$build/findings/$1"
  rm -rf "$work" "$findings"
  mkdir -p "$work" "$findings"
  cp fuzz/corpus/"$t"/* "$work"/ 2>/dev/null
  local start rc seconds runs result="ok"
  start=$(date +%s)
  "$build/fuzz/$t" "${limit[@]}" -max_len=512 -timeout=20 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$work" >"$build/$t.log" 2>&1
  rc=$?
  seconds=$(($(date +%s) - start))
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$build/$t.log" | tail -1)
  runs=${runs:-0}
  if [ $rc -ne 0 ] || ls "$findings"/* >/dev/null 2>&1; then
    result="FOUND (see $build/$t.log)"
  fi
  printf '%-22s %12s %8s %10s  %s\n' "$t" "$runs" "$seconds" \
    "$((runs / (seconds > 0 ? seconds : 1)))" "$result" >"$build/$t.result"
}

printf '%-22s %12s %8s %10s  %s\n' target executions seconds exec/s result
jobs_at_once="${FUZZ_JOBS:-1}"
running=0
for t in "${targets[@]}"; do
  rm -f "$build/$t.result"
  if [ "$running" -ge "$jobs_at_once" ]; then
    wait -n
    running=$((running - 1))
  fi
  run_one "$t" &
  running=$((running + 1))
done
wait
failed=0
for t in "${targets[@]}"; do
  if [ -f "$build/$t.result" ]; then
    cat "$build/$t.result"
  else
    printf '%-22s %12s %8s %10s  %s\n' "$t" 0 0 0 "FOUND (no result, see $build/$t.log)"
  fi
  grep -q ' ok$' "$build/$t.result" 2>/dev/null || failed=$((failed + 1))
done
if [ $failed -gt 0 ]; then
  echo "fuzz: $failed target(s) found a problem"
  exit 1
fi
echo "fuzz: ${#targets[@]} targets, no crash, no failed check, no sanitizer report"
