#!/usr/bin/env bash
# Runs every end-to-end suite (ctest label e2e) again and again, first on a quiet machine, then
# with two outside busy loops keeping both cores busy, and last all of them together, and prints
# how many runs of each passed: a suite that only passes now and then shows here.
#
#   tools/e2e_loop.sh [idle runs] [loaded runs] [suite...]   (defaults 5 and 3, every suite)
#
# Each suite gets two cores, as on the project's 2-core machine: on a machine with more cores
# the suites run side by side, each in a lane of two cores of its own (taskset), its loaded runs'
# busy loops on those two cores too; E2E_LOOP_LANES=1 runs them one after another on the whole
# machine, as on 2 cores. Suites that may not share something else (ctest's RESOURCE_LOCK, such
# as the cpack staging folder of the build) never run at the same time; the locks cores_<n>,
# which spread ctest's busy passes, have no meaning between lanes.
#
# The "together" lane then runs the suites (every one, or those named) all at once as ./test.sh
# runs them: one ctest at the machine's full width, -j one more than the cores, with its
# resource locks, E2E_LOOP_TOGETHER times (default 3; 0 leaves it out). That is where suites
# meet at their starts, as they do in CI.
#
# A run that ran out of its time limit is reported as HUNG, apart from one that failed. The
# build in build/ (or $BUILD) must be up to date. The busy loops are started and stopped by
# this script, for the loaded runs of each suite, and end with it at the latest. The output of
# every failed run is kept in <build>/e2e-loop/<suite>.<idle|loaded>.<n>.log (the together
# lane's in together.<n>.log). Exits 1 when any run failed or hung.
set -uo pipefail
cd "$(dirname "$0")/.."
idle_runs=${1:-5}
loaded_runs=${2:-3}
shift 2 2>/dev/null || shift $#
build=${BUILD:-build}
logs="$build/e2e-loop"
rm -rf "$logs/rows" "$logs/locks"
mkdir -p "$logs/rows" "$logs/locks"

# Every e2e test with its resource locks, "name [lock...]", from ctest's own description.
tests=$(ctest --test-dir "$build" --show-only=json-v1 -L e2e | python3 -c '
import json, sys
for t in json.load(sys.stdin)["tests"]:
    props = {p["name"]: p["value"] for p in t.get("properties", [])}
    print(t["name"], *sorted(l for l in props.get("RESOURCE_LOCK", []) if not l.startswith("cores_")))')
suites=("$@")
if [ ${#suites[@]} -eq 0 ]; then
  mapfile -t suites < <(cut -d' ' -f1 <<<"$tests")
fi
[ ${#suites[@]} -gt 0 ] && [ -n "${suites[0]}" ] ||
  { echo "no end-to-end suites in $build (build it first)"; exit 1; }

# The cores this script may use; lane i runs on the pair allowed[2i], allowed[2i+1].
mapfile -t allowed < <(python3 -c \
  'import os; print("\n".join(map(str, sorted(os.sched_getaffinity(0)))))')
lanes=${E2E_LOOP_LANES:-$((${#allowed[@]} / 2))}
[ "$lanes" -le $((${#allowed[@]} / 2)) ] || lanes=$((${#allowed[@]} / 2))
[ "$lanes" -le ${#suites[@]} ] || lanes=${#suites[@]}

busy=()
busy_stop() {
  local pid
  for pid in "${busy[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  busy=()
}
trap 'busy_stop; kill $(jobs -p) 2>/dev/null' EXIT
busy_start() {  # two loops, each bounded in case this script is killed
  local i
  for i in 1 2; do
    timeout 3600 sh -c 'while :; do :; done' &
    busy+=($!)
  done
}

# outcome <ctest log>: HUNG when a test of it ran out of its time limit, else FAILED.
outcome() { grep -q '\*\*\*Timeout' "$1" && echo HUNG || echo FAILED; }
# runs <suite> <idle|loaded> <count>: prints "passed/count", keeps the failed runs' output.
runs() {
  local suite=$1 load=$2 count=$3 n passed=0 start lock
  # The run holds the suite's locks (flock on one file per lock, in a fixed order).
  local cmd=(ctest --test-dir "$build" -R "^$suite\$" --no-tests=error --output-on-failure)
  for lock in $(awk -v s="$suite" '$1 == s { $1 = ""; print }' <<<"$tests"); do
    cmd=(flock "$logs/locks/$lock" "${cmd[@]}")
  done
  for n in $(seq "$count"); do
    start=$SECONDS
    if "${cmd[@]}" >"$logs/$suite.$load.$n.log" 2>&1; then
      passed=$((passed + 1))
      rm -f "$logs/$suite.$load.$n.log"
      echo "  $suite $load run $n: passed in $((SECONDS - start)) s" >&2
    else
      echo "  $suite $load run $n: $(outcome "$logs/$suite.$load.$n.log") in" \
        "$((SECONDS - start)) s, see $logs/$suite.$load.$n.log" >&2
    fi
  done
  echo "$passed/$count"
}

# lane <cpus or ""> : runs suites taken from the shared queue, on those cpus (or unpinned).
queue="$logs/queue"
printf '%s\n' "${suites[@]}" >"$queue"
next_suite() {  # takes the first suite off the queue, under a lock; empty when none is left
  (
    flock 9
    head -n1 "$queue"
    sed -i 1d "$queue"
  ) 9>"$queue.lock"
}
lane() {
  local cpus=$1 suite idle loaded
  if [ -n "$cpus" ]; then
    taskset -cp "$cpus" $BASHPID >/dev/null
    trap busy_stop EXIT
    trap 'exit 1' TERM INT
  fi
  while suite=$(next_suite) && [ -n "$suite" ]; do
    [ -n "$cpus" ] && echo "  $suite: on cores $cpus" >&2
    idle=$(runs "$suite" idle "$idle_runs")
    busy_start
    loaded=$(runs "$suite" loaded "$loaded_runs")
    busy_stop
    printf '%-20s %8s %8s\n' "$suite" "$idle" "$loaded" >"$logs/rows/$suite"
  done
}

if [ "$lanes" -le 1 ]; then
  lane ""
else
  for i in $(seq 0 $((lanes - 1))); do
    lane "${allowed[$((2 * i))]},${allowed[$((2 * i + 1))]}" &
  done
  wait
fi

# The together lane: the suites at once, as ./test.sh runs them.
together_runs=${E2E_LOOP_TOGETHER:-3}
together=""
if [ "$together_runs" -gt 0 ]; then
  cores=$(nproc)
  selection=$(printf '%s|' "${suites[@]}")
  passed=0
  for n in $(seq "$together_runs"); do
    start=$SECONDS
    log="$logs/together.$n.log"
    if ctest --test-dir "$build" -L e2e -R "^(${selection%|})\$" --no-tests=error \
      --output-on-failure -j "$((cores + 1))" >"$log" 2>&1; then
      passed=$((passed + 1))
      rm -f "$log"
      echo "  together run $n on $cores cores: passed in $((SECONDS - start)) s" >&2
    else
      hung=$(sed -n 's/.*Test *#[0-9]*: \([^ ]*\) .*\*\*\*Timeout.*/\1/p' "$log" | tr '\n' ' ')
      bad=$(sed -n 's/.*Test *#[0-9]*: \([^ ]*\) .*\*\*\*Failed.*/\1/p' "$log" | tr '\n' ' ')
      echo "  together run $n on $cores cores: ${hung:+HUNG: $hung}${bad:+FAILED: $bad}in" \
        "$((SECONDS - start)) s, see $log" >&2
    fi
  done
  together="$passed/$together_runs"
fi

failed=0
printf '%-20s %8s %8s\n' suite idle loaded
for suite in "${suites[@]}"; do
  if [ -s "$logs/rows/$suite" ]; then
    cat "$logs/rows/$suite"
    read -r _ idle loaded <"$logs/rows/$suite"
    [ "$idle" == "$idle_runs/$idle_runs" ] && [ "$loaded" == "$loaded_runs/$loaded_runs" ] ||
      failed=1
  else
    printf '%-20s %8s %8s\n' "$suite" "-" "-"
    failed=1
  fi
done
if [ -n "$together" ]; then
  printf '%-20s %8s\n' "together" "$together"
  [ "$together" == "$together_runs/$together_runs" ] || failed=1
fi
exit $failed
