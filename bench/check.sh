#!/usr/bin/env bash
# The data check (`tarnwick --check`) on about one and ten times a real data set, to show that
# its time grows with the data and no faster:
#
#   bench/check.sh [BUILD_DIR]     (build/ by default; ./bench.sh runs it too)
#
# The generated sets hold 50 pictures whatever their size; a real set has pictures for about two
# maps in three (209 of 327), and every missing picture is a name looked up in map/ with letter
# case ignored. So these sets get a picture for two maps in three, each a copy of the first.
# Prints each set's benchmark medians and the ratio x10 / x1; the JSON goes to
# bench-data/results/check.json.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
bench="$build/bench/tarnwick_check_bench"
[ -x "$bench" ] && [ -x "$build/make_sample" ] || {
  echo "bench/check.sh: build $bench and $build/make_sample first" >&2
  exit 1
}
data=bench-data
mkdir -p "$data/results"
for factor in 1 10; do
  set="$data/check-x$factor"
  rm -rf "$set"
  "$build/make_sample" "$set" "$factor"
  python3 - "$set" <<'PY'
import os, shutil, sys
folder = sys.argv[1]
with open(os.path.join(folder, "DataTable.ini"), "rb") as f:
    keys = [line.split(b"=")[0].decode() for line in f.read().split(b"\r\n") if line]
first = os.path.join(folder, "map", keys[0] + ".bmp")
for i, key in enumerate(keys):
    picture = os.path.join(folder, "map", key + ".bmp")
    if i % 3 == 2:
        if os.path.exists(picture):
            os.remove(picture)
    elif not os.path.exists(picture):
        shutil.copyfile(first, picture)
PY
  echo "$set: $(wc -l <"$set/DataTable.ini") maps, $(ls "$set/map" | wc -l) pictures"
done
"$bench" "$data/check-x1" "$data/check-x10" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_out="$data/results/check.json" \
  --benchmark_out_format=json
python3 - "$data/results/check.json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
median = {r["run_name"].split("/")[1]: r for r in runs if r.get("aggregate_name") == "median"}
x1, x10 = median["check-x1"], median["check-x10"]
for key, what in (("cpu_time", "CPU"), ("real_time", "wall")):
    print(f"{what}: x1 {x1[key]:.1f} ms, x10 {x10[key]:.1f} ms, x10 / x1 = {x10[key] / x1[key]:.1f}")
PY
