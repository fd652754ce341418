#!/usr/bin/env bash
# Measures Tarnwick: builds it, writes the benchmark datasets into bench-data/, runs the
# benchmarks (the program against the straight scan and the I/O floor) and the start-up
# measurement beside the baseline build, and writes the report docs/performance.md with its
# plot docs/performance.png.
#
# The baseline is the program as it was before the search and start-up work (the commit in
# $baseline_commit below), built from git into bench-data/baseline once and measured in the same
# run, so that the start-up and memory figures compare two builds on the same machine and load.
#
#   ./bench.sh            everything (about a quarter of an hour on two cores)
#   BENCH_QUICK=1 ./bench.sh   fewer repetitions, for trying the script itself
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
tarnwick_install_missing "${TARNWICK_RUN_PACKAGES[@]}" "${TARNWICK_TEST_PACKAGES[@]}" \
  "${TARNWICK_BENCH_PACKAGES[@]}"
tarnwick_build build
if [ ! -x build/bench/tarnwick_bench ] || [ ! -x build/bench/tarnwick_startup_floor ]; then
  echo "bench: build/bench was not built (is libbenchmark-dev installed?)" >&2
  exit 1
fi

data=bench-data
results="$data/results"
repetitions=7
scan_repetitions_x20=1
startup_runs=7
huge_runs=3
huge_lines=200000
min_time=0.2
if [ -n "${BENCH_QUICK:-}" ]; then
  repetitions=2
  scan_repetitions_x20=1
  startup_runs=2
  huge_runs=1
  min_time=0.05
fi
sets=(sample x1 x5 x20)
baseline_commit=69f39eee2c338408e9f28599dacb1459356797a6

load() { cut -d' ' -f1-3 /proc/loadavg; }

# ---- datasets: the bundled sample, then about 1x, 5x and 20x the real size ----
# The sample is written with the faults the end-to-end tests use (a blank line and an unknown
# monster in one list end the map search there), so its figures compare with earlier runs.
rm -rf "$results"
mkdir -p "$results"
for set in "${sets[@]}"; do
  rm -rf "${data:?}/$set"
  if [ "$set" == sample ]; then
    build/make_sample --with-faults "$data/$set"
  else
    build/make_sample "$data/$set" "${set#x}"
  fi
done

# ---- the baseline build: the same sources as of $baseline_commit, the viewer alone ----
baseline="$data/baseline"
if [ "$(cat "$baseline/commit" 2>/dev/null)" != "$baseline_commit" ] || [ ! -x "$baseline/build/tarnwick" ]; then
  echo "== building the baseline ($baseline_commit)"
  rm -rf "$baseline"
  mkdir -p "$baseline/src"
  git archive "$baseline_commit" | tar -x -C "$baseline/src"
  cmake -S "$baseline/src" -B "$baseline/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$baseline/build" -j "$(nproc)" --target tarnwick
  echo "$baseline_commit" >"$baseline/commit"
fi

printf 'phase\tload1\tload5\tload15\n' >"$results/load.tsv"
note_load() { printf '%s\t%s\n' "$1" "$(load | tr ' ' '\t')" >>"$results/load.tsv"; }

# ---- benchmarks, one process per dataset ----
for set in "${sets[@]}"; do
  scan_reps=0
  filter=.
  if [ "$set" == x20 ]; then
    scan_reps=$scan_repetitions_x20
    # The straight scan's searches take many seconds each at x20: its answers are checked at
    # the smaller sizes.
    filter='^(load_tables|select|sort)[a-z_]*/|/(core|floor)$'
  fi
  echo "== benchmarks on $set"
  note_load "bench-$set"
  build/bench/tarnwick_bench "$data/$set" --scan-repetitions "$scan_reps" --benchmark_filter="$filter" \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=false --benchmark_display_aggregates_only=true \
    --benchmark_enable_random_interleaving=true --benchmark_min_time="$min_time" \
    --benchmark_out="$results/bench-$set.json" --benchmark_out_format=json
  build/bench/tarnwick_bench --memory "$data/$set" >"$results/memory-$set.json"
done
note_load "bench-end"

# ---- start-up: the program in a folder of its own with a dataset, timed from outside ----
# The scratch folder $work and the X server with its window manager, as the end-to-end tests
# have them; both go when this script ends.
source tests/e2e/lib.sh
start_x

# Both windows shown and the first map listed: the map window titled with the version, and the
# mob window titled with two blanks and the first map's key, which it sets once its list is full.
# One cheap search a window, since the polls are timed (window_id would look at each title too).
both_shown() {
  xdotool search --onlyvisible --name "^  $1\$" >/dev/null 2>&1 &&
    xdotool search --onlyvisible --name '^Tarnwick Ver' >/dev/null 2>&1
}

# CPU time (ns) the process has used so far, all its threads.
cpu_ns() {
  local total=0 t
  for t in /proc/"$1"/task/*/schedstat; do
    total=$((total + $(cut -d' ' -f1 "$t" 2>/dev/null || echo 0)))
  done
  echo "$total"
}

# One start-up of the build $1 in the folder $2: prints "wall_ms cpu_ms peak_kib", or nothing
# when the windows did not show within 60 s.
start_once() {
  local exe=$1 app=$2 key=$3 start end pid shown deadline cpu peak
  rm -f "$app/tarnwick.ini"
  cp "$exe" "$app/tarnwick"
  start=$(date +%s%N)
  (cd "$app" && exec ./tarnwick >"$work/app.log" 2>&1) &
  pid=$!
  shown=no
  deadline=$((start + 60000000000))
  while [ "$(date +%s%N)" -lt "$deadline" ]; do
    if both_shown "$key"; then
      shown=yes
      break
    fi
    sleep 0.005  # leaves the two cores to the starting program between polls
  done
  end=$(date +%s%N)
  cpu=$(cpu_ns "$pid")
  peak=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null || true)
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if [ "$shown" == yes ]; then echo "$(((end - start) / 1000000)) $((cpu / 1000000)) ${peak:-0}"; fi
  return 0
}

startup_file="$results/startup.tsv"
printf 'set\tbuild\trun\twall_ms\tcpu_ms\tpeak_rss_kib\n' >"$startup_file"
# Runs the builds named after the first three arguments in turn on one folder (the baseline, the
# program, and the floor: a Qt program that shows two such windows and does nothing else): run 0
# of each warms the file cache and is not counted.
measure_startup() {
  local set=$1 app=$2 runs=$3 key run build exe result
  shift 3
  key=$(head -n 1 "$app/DataTable.ini" | tr -d '\r' | cut -d= -f1)
  note_load "startup-$set"
  for run in $(seq 0 "$runs"); do
    for build in "$@"; do
      case $build in
        baseline) exe="$baseline/build/tarnwick" ;;
        program) exe=build/tarnwick ;;
        floor) exe=build/bench/tarnwick_startup_floor ;;
      esac
      result=$(start_once "$exe" "$app" "$key")
      if [ -z "$result" ]; then
        echo "bench: the $build on $set did not show its windows within 60 s" >&2
        continue
      fi
      [ "$run" -eq 0 ] && continue
      printf '%s\t%s\t%s\t%s\n' "$set" "$build" "$run" "$(echo "$result" | tr ' ' '\t')" >>"$startup_file"
    done
  done
}

for set in "${sets[@]}"; do
  echo "== start-up on $set"
  app="$work/app-$set"
  mkdir -p "$app"
  cp -r "$data/$set/." "$app/"
  measure_startup "$set" "$app" "$startup_runs" baseline program floor
  rm -rf "$app"
done

# The mob window on a huge list: the x1 data with the first map's list $huge_lines names long,
# cycling through MobTable, so the window shows that many rows at start-up.
echo "== start-up with a $huge_lines-line list"
app="$work/app-huge"
mkdir -p "$app"
cp -r "$data/x1/." "$app/"
python3 - "$app" "$huge_lines" <<'PY'
import os, sys
app, count = sys.argv[1], int(sys.argv[2])
with open(os.path.join(app, "MobTable.ini"), "rb") as f:
    names = [l.split(b"\t")[0] for l in f.read().split(b"\r\n") if l and not l.startswith(b";")]
with open(os.path.join(app, "DataTable.ini"), "rb") as f:
    key = f.read().split(b"\r\n")[0].split(b"=")[0].decode()
with open(os.path.join(app, "dat", key + ".txt"), "wb") as f:
    f.write(b"".join(names[i % len(names)] + b"\r\n" for i in range(count)))
PY
measure_startup huge "$app" "$huge_runs" baseline program
rm -rf "$app"
note_load "end"

# ---- the data check at about one and ten times a real set (its section of the report is
# written by hand from this output) ----
echo "== the data check"
note_load "check"
bench/check.sh build

# ---- the report ----
python3 bench/report.py "$results" docs "$huge_lines" "$baseline_commit"
echo "Wrote docs/performance.md and docs/performance.png"
