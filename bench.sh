#!/usr/bin/env bash
# Measures Tarnwick: builds it, writes the benchmark datasets into bench-data/, runs the
# benchmarks (the program against the straight scan and the I/O floor) and the start-up
# measurement, and writes the report docs/performance.md with its plot docs/performance.png.
#
#   ./bench.sh            everything (about a quarter of an hour on two cores)
#   BENCH_QUICK=1 ./bench.sh   fewer repetitions, for trying the script itself
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
tarnwick_install_missing time gnuplot-nox python3
tarnwick_build build
if [ ! -x build/bench/tarnwick_bench ]; then
  echo "bench: build/bench/tarnwick_bench was not built (is libbenchmark-dev installed?)" >&2
  exit 1
fi

data=bench-data
results="$data/results"
repetitions=7
scan_repetitions_x20=3
startup_runs=7
min_time=0.2
if [ -n "${BENCH_QUICK:-}" ]; then
  repetitions=2
  scan_repetitions_x20=1
  startup_runs=2
  min_time=0.05
fi
sets=(sample x1 x5 x20)

# ---- datasets: the bundled sample, then about 1x, 5x and 20x the real size ----
rm -rf "$results"
mkdir -p "$results"
for set in "${sets[@]}"; do
  rm -rf "${data:?}/$set"
  if [ "$set" == sample ]; then
    build/make_sample "$data/$set"
  else
    build/make_sample "$data/$set" "${set#x}"
  fi
done

# ---- benchmarks, one process per dataset ----
for set in "${sets[@]}"; do
  scan_reps=0
  [ "$set" == x20 ] && scan_reps=$scan_repetitions_x20
  echo "== benchmarks on $set"
  build/bench/tarnwick_bench "$data/$set" --scan-repetitions "$scan_reps" \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true --benchmark_min_time="$min_time" \
    --benchmark_out="$results/bench-$set.json" --benchmark_out_format=json
  build/bench/tarnwick_bench --memory "$data/$set" >"$results/memory-$set.json"
done
# The searches over the 1x map lists with ever larger tables: cost against the table size alone.
for tables in x1 x5 x20; do
  echo "== searches over the x1 lists with the $tables tables"
  build/bench/tarnwick_bench "$data/x1" --tables "$data/$tables" \
    --benchmark_filter='^(map_search|name_search)[a-z0-9_]*/core$|^search/floor$' \
    --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
    --benchmark_enable_random_interleaving=true --benchmark_min_time="$min_time" \
    --benchmark_out="$results/tables-$tables.json" --benchmark_out_format=json >/dev/null
done

# ---- start-up: the program in a folder of its own with a dataset, timed from outside ----
work=$(mktemp -d /tmp/tarnwick-bench.XXXXXX)
x_pids=()
cleanup() {
  for pid in "${x_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
display=90
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
export DISPLAY=":$display"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM
Xvfb "$DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
x_pids+=($!)
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >"$work/openbox.log" 2>&1 &
x_pids+=($!)
for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done

# Both windows shown and the first map listed: the map window titled with the version, and the
# mob window titled with two blanks and the first map's key, which it sets once its list is full.
both_shown() {
  xdotool search --onlyvisible --name "^  $1\$" >/dev/null 2>&1 &&
    xdotool search --onlyvisible --name '^Tarnwick Ver' >/dev/null 2>&1
}

startup_file="$results/startup.tsv"
printf 'set\trun\tms\tpeak_rss_kib\n' >"$startup_file"
for set in "${sets[@]}"; do
  echo "== start-up on $set"
  app="$work/app-$set"
  mkdir -p "$app"
  cp build/tarnwick "$app/tarnwick"
  cp -r "$data/$set/." "$app/"
  first_key=$(head -n 1 "$app/DataTable.ini" | tr -d '\r' | cut -d= -f1)
  # Run 0 warms the file cache and is not counted.
  for run in $(seq 0 "$startup_runs"); do
    rm -f "$app/tarnwick.ini"
    start=$(date +%s%N)
    (cd "$app" && exec ./tarnwick >"$work/app.log" 2>&1) &
    pid=$!
    shown=no
    deadline=$((start + 30000000000))
    while [ "$(date +%s%N)" -lt "$deadline" ]; do
      if both_shown "$first_key"; then
        shown=yes
        break
      fi
      sleep 0.005  # leaves the two cores to the starting program between polls
    done
    end=$(date +%s%N)
    peak=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$pid/status" 2>/dev/null || true)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if [ "$shown" != yes ]; then
      echo "bench: the program on $set did not show its windows within 30 s" >&2
      continue
    fi
    [ "$run" -eq 0 ] && continue
    printf '%s\t%s\t%s\t%s\n' "$set" "$run" "$(((end - start) / 1000000))" "${peak:-0}" >>"$startup_file"
  done
  rm -rf "$app"
done

# ---- the report ----
python3 bench/report.py "$results" docs
echo "Wrote docs/performance.md and docs/performance.png"
