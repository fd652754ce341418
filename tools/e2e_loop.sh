#!/usr/bin/env bash
# Runs every end-to-end suite (ctest label e2e) again and again, first on a quiet machine, then
# with two outside busy loops keeping both cores busy, and prints how many runs of each passed:
# a suite that only passes now and then shows here.
#
#   tools/e2e_loop.sh [idle runs] [loaded runs] [suite...]   (defaults 5 and 3, every suite)
#
# The build in build/ (or $BUILD) must be up to date. The busy loops are started and stopped by
# this script, for the loaded runs of each suite, and end with it at the latest. The output of
# every failed run is kept in <build>/e2e-loop/<suite>.<idle|loaded>.<n>.log. Exits 1 when any
# run failed.
set -uo pipefail
cd "$(dirname "$0")/.."
idle_runs=${1:-5}
loaded_runs=${2:-3}
shift 2 2>/dev/null || shift $#
build=${BUILD:-build}
logs="$build/e2e-loop"
mkdir -p "$logs"

suites=("$@")
if [ ${#suites[@]} -eq 0 ]; then
  mapfile -t suites < <(ctest --test-dir "$build" -N -L e2e | sed -n 's/^ *Test *#[0-9]*: //p')
fi
[ ${#suites[@]} -gt 0 ] || { echo "no end-to-end suites in $build (build it first)"; exit 1; }

busy=()
busy_stop() {
  local pid
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  busy=()
}
trap busy_stop EXIT
busy_start() {  # two loops, each bounded in case this script is killed
  local i
  for i in 1 2; do
    timeout 3600 sh -c 'while :; do :; done' &
    busy+=($!)
  done
}

# runs <suite> <idle|loaded> <count>: prints "passed/count", keeps the failed runs' output.
runs() {
  local suite=$1 load=$2 count=$3 n passed=0 start
  for n in $(seq "$count"); do
    start=$SECONDS
    if ctest --test-dir "$build" -R "^$suite\$" --output-on-failure >"$logs/$suite.$load.$n.log" 2>&1; then
      passed=$((passed + 1))
      rm -f "$logs/$suite.$load.$n.log"
      echo "  $suite $load run $n: passed in $((SECONDS - start)) s" >&2
    else
      echo "  $suite $load run $n: FAILED in $((SECONDS - start)) s, see $logs/$suite.$load.$n.log" >&2
    fi
  done
  echo "$passed/$count"
}

table=()
failed=0
for suite in "${suites[@]}"; do
  idle=$(runs "$suite" idle "$idle_runs")
  busy_start
  loaded=$(runs "$suite" loaded "$loaded_runs")
  busy_stop
  table+=("$(printf '%-20s %8s %8s' "$suite" "$idle" "$loaded")")
  [ "$idle" == "$idle_runs/$idle_runs" ] && [ "$loaded" == "$loaded_runs/$loaded_runs" ] ||
    failed=1
done

printf '%-20s %8s %8s\n' suite idle loaded
printf '%s\n' "${table[@]}"
exit $failed
