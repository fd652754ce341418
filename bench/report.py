#!/usr/bin/env python3
"""Writes docs/performance.md and docs/performance.png from the results bench.sh collected.

    report.py <results folder> <docs folder> <huge list lines> <baseline commit>

The results folder (bench-data/results) holds bench-<set>.json (Google Benchmark, every
repetition and the aggregates), memory-<set>.json, startup.tsv (the program and the baseline
build, run in turn) and load.tsv; the datasets lie beside it.
"""

import json
import math
import os
import re
import statistics
import subprocess
import sys
from datetime import datetime, timezone

SETS = ["sample", "x1", "x5", "x20"]
SET_TITLES = {
    "sample": "the bundled sample",
    "x1": "real size (x1)",
    "x5": "x5",
    "x20": "x20",
}

# Operation, what it is, and the floor it is compared with.
OPERATIONS = [
    ("load_tables", "LoadTables: the three tables, indexes and display names", "load_tables"),
    ("select_easy", "Map selection, Easy layout (list file + BuildMobRows)", "select"),
    ("select_normal", "Map selection, Normal layout", "select"),
    ("select_detail", "Map selection, Detail layout", "select"),
    ("map_search_race", "Map search: one race", "search"),
    ("map_search_size", "Map search: one size", "search"),
    ("map_search_element", "Map search: one element", "search"),
    ("map_search_flee", "Map search: flee limit", "search"),
    ("map_search_hit", "Map search: hit limit", "search"),
    ("map_search_all5", "Map search: all five conditions", "search"),
    ("name_search_mob_partial", "Mob search: mob name, partial", "search"),
    ("name_search_mob_exact", "Mob search: mob name, exact", "search"),
    ("name_search_item", "Mob search: item name", "search"),
    ("sort_caption", "Sort 30 rows: captions", None),
    ("sort_text", "Sort 30 rows: cell texts", None),
    ("sort_number", "Sort 30 rows: cell numbers", None),
    ("sort_before_tilde", "Sort 30 rows: number before the tilde (ATK)", None),
    ("sort_before_plus", "Sort 30 rows: number before the plus (DEF)", None),
]
SEARCHES = [op for op, _, floor in OPERATIONS if floor == "search"]
NAME_SEARCHES = [op for op in SEARCHES if op.startswith("name_search_mob")]
LOOKUP_SEARCHES = [op for op in SEARCHES if op not in NAME_SEARCHES]
# The sizes the targets hold at; the bundled sample (11 lists) is shown for the record.
TARGET_SETS = ["x1", "x5", "x20"]
NAME_LIMIT = 1.2
LOOKUP_LIMIT = 1.5

UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


# A hand-written section at the end of performance.md that a new report keeps.
KEPT_SECTION = "## The data check (tarnwick --check)"

def load_bench(path):
    """Median CPU time in ns of every benchmark, its repetitions, counters and the context.

    CPU time (user and system, of this single-threaded process) rather than wall-clock time:
    on a shared machine the wall clock also counts the time other programs hold the cores.
    """
    with open(path, encoding="utf-8") as f:
        doc = json.load(f)
    medians, reps, counters = {}, {}, {}
    for b in doc["benchmarks"]:
        # Benchmarks with their own repetition count carry it in their names.
        name = re.sub(r"/repeats:\d+$", "", b.get("run_name", b["name"]))
        ns = b["cpu_time"] * UNIT_NS[b.get("time_unit", "ns")]
        # From the runs themselves: an aggregate's counter is a statistic of the counter (its
        # spread is 0, its coefficient of variation not a number).
        if "maps_found" in b and b.get("run_type") != "aggregate":
            counters[name] = b["maps_found"]
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                medians[name] = ns
        else:
            reps.setdefault(name, {})[b.get("repetition_index", 0)] = ns
    for name, values in reps.items():
        medians.setdefault(name, statistics.median(values.values()))
    return medians, reps, counters, doc.get("context", {})


def count_lines(path, comments=False):
    """Non-empty lines; `comments` leaves out lines starting with ";" too, as MobTable does."""
    with open(path, "rb") as f:
        data = f.read()
    lines = [line for line in data.replace(b"\r\n", b"\n").split(b"\n") if line]
    return len([line for line in lines if not (comments and line.startswith(b";"))])


def dataset_size(folder):
    dat = os.path.join(folder, "dat")
    names = []
    if os.path.isdir(dat):
        for entry in os.listdir(dat):
            with open(os.path.join(dat, entry), "rb") as f:
                names += [n for n in f.read().split(b"\r\n") if n]
    return {
        "maps": len(os.listdir(dat)) if os.path.isdir(dat) else 0,
        "map_lines": count_lines(os.path.join(folder, "DataTable.ini")),
        "mob_lines": count_lines(os.path.join(folder, "MobTable.ini"), comments=True),
        "item_lines": count_lines(os.path.join(folder, "ItemTable.ini")),
        "names": len(names),
        "distinct": len(set(names)),
    }


def fmt_time(ns):
    if ns is None:
        return "–"
    if ns >= 1e9:
        return f"{ns / 1e9:.2f} s"
    if ns >= 1e6:
        return f"{ns / 1e6:.2f} ms"
    if ns >= 1e3:
        return f"{ns / 1e3:.1f} µs"
    return f"{ns:.0f} ns"


def fmt_ratio(value, digits=2):
    if value is None:
        return "–"
    if value >= 100:
        return f"{value:,.0f}×"
    if value >= 10:
        return f"{value:.1f}×"
    return f"{value:.{digits}f}×"


def verdict(ok):
    return "met" if ok else "**not met**"


def git_commit():
    try:
        commit = subprocess.run(["git", "rev-parse", "--short", "HEAD"], capture_output=True,
                                text=True, check=True).stdout.strip()
        dirty = subprocess.run(["git", "status", "--porcelain", "--untracked-files=no", "src",
                                "bench", "sample"], capture_output=True, text=True,
                               check=True).stdout
        return commit + (" (with uncommitted changes)" if dirty.strip() else "")
    except (OSError, subprocess.CalledProcessError):
        return "unknown"


def read_tsv(path):
    with open(path, encoding="utf-8") as f:
        header = next(f).rstrip("\n").split("\t")
        return [dict(zip(header, line.rstrip("\n").split("\t"))) for line in f if line.strip()]


def plot(docs, results, sizes, bench):
    """Search time against the number of maps, log-log, with gnuplot."""
    series = [
        ("map_search_all5/core", "map search, all five (program)"),
        ("name_search_item/core", "item search (program)"),
        ("name_search_mob_partial/core", "mob-name search (program)"),
        ("map_search_all5/scan", "map search, all five (straight scan)"),
        ("name_search_item/scan", "item search (straight scan)"),
        ("search/floor", "I/O floor: list + read every file"),
    ]
    data_path = os.path.join(results, "plot.dat")
    with open(data_path, "w", encoding="utf-8") as f:
        for s in SETS:
            values = [bench[s].get(name) for name, _ in series]
            f.write(f"{sizes[s]['maps']} " +
                    " ".join("NaN" if v is None else f"{v / 1e6:.6g}" for v in values) + "\n")
    styles = ["lw 2 pt 7 lc rgb '#1f77b4'", "lw 2 pt 5 lc rgb '#2ca02c'",
              "lw 2 pt 9 lc rgb '#17becf'", "lw 2 dt 2 pt 6 lc rgb '#d62728'",
              "lw 2 dt 2 pt 4 lc rgb '#ff7f0e'", "lw 3 dt 3 pt 13 lc rgb '#444444'"]
    plots = ", ".join(
        f"'{data_path}' using 1:{i + 2} with linespoints {styles[i]} title '{title}'"
        for i, (_, title) in enumerate(series))
    script = f"""
set terminal pngcairo size 1000,640 font 'sans,11'
set output '{os.path.join(docs, "performance.png")}'
set title 'Search time against the number of maps (median CPU time; log-log)'
set xlabel 'maps (list files in dat/)'
set ylabel 'time per search (ms)'
set logscale xy
set xrange [8:10000]
set format y '%g'
set grid
set key top left box opaque
plot {plots}
"""
    subprocess.run(["gnuplot"], input=script, text=True, check=True)


def main():
    results, docs, huge_lines, baseline_commit = sys.argv[1:5]
    huge_lines = int(huge_lines)
    data_root = os.path.dirname(os.path.abspath(results))
    os.makedirs(docs, exist_ok=True)

    bench, reps, found, context = {}, {}, {}, {}
    sizes, memory = {}, {}
    for s in SETS:
        bench[s], reps[s], found[s], context[s] = load_bench(
            os.path.join(results, f"bench-{s}.json"))
        sizes[s] = dataset_size(os.path.join(data_root, s))
        with open(os.path.join(results, f"memory-{s}.json"), encoding="utf-8") as f:
            memory[s] = json.load(f)["peak_rss_kib"]
    startup = read_tsv(os.path.join(results, "startup.tsv"))
    loads = read_tsv(os.path.join(results, "load.tsv"))

    def t(s, op, kind):
        return bench[s].get(f"{op}/{kind}")

    def floor_of(s, op_floor):
        return bench[s].get(f"{op_floor}/floor") if op_floor else None

    def ratio(s, op, op_floor="search"):
        """The median over the rounds of the operation's time over its floor's in that round.

        Every round runs each benchmark once (random interleaving), so the two times of one
        round saw the same load; pairing them keeps a busy stretch of the run from weighing on
        one side only. Without rounds to pair, the ratio of the medians.
        """
        core_reps = reps[s].get(f"{op}/core", {})
        floor_reps = reps[s].get(f"{op_floor}/floor", {}) if op_floor else {}
        paired = [core_reps[i] / floor_reps[i] for i in core_reps if i in floor_reps]
        if paired:
            return statistics.median(paired)
        core, fl = t(s, op, "core"), floor_of(s, op_floor)
        return core / fl if core and fl else None

    def ratio_range(s, op, op_floor="search"):
        """Lowest and highest ratio of one repetition's time over the floor's in that round."""
        core = reps[s].get(f"{op}/core", {})
        fl = reps[s].get(f"{op_floor}/floor", {})
        rs = [core[i] / fl[i] for i in core if i in fl]
        return (min(rs), max(rs)) if rs else (None, None)

    def spread(s, name):
        """Relative spread of one benchmark's repetitions: (max - min) / median."""
        values = list(reps[s].get(name, {}).values())
        if len(values) < 2:
            return None
        return (max(values) - min(values)) / statistics.median(values)

    def startup_runs(s, build):
        return [r for r in startup if r["set"] == s and r["build"] == build]

    def startup_median(s, build, key):
        runs = startup_runs(s, build)
        return statistics.median(float(r[key]) for r in runs) if runs else None

    def above_floor(s):
        """The baseline's and the program's CPU time above the floor's, or None."""
        old = startup_median(s, "baseline", "cpu_ms")
        new = startup_median(s, "program", "cpu_ms")
        fl = startup_median(s, "floor", "cpu_ms")
        if old is None or new is None or fl is None or old <= fl:
            return None
        return old - fl, max(new - fl, 0.0)

    # ---- the targets ----
    name_worst = max((ratio(s, op), s, op) for s in TARGET_SETS for op in NAME_SEARCHES)
    lookup_worst = max((ratio(s, op), s, op) for s in TARGET_SETS for op in LOOKUP_SEARCHES)
    name_ok = name_worst[0] <= NAME_LIMIT
    lookup_ok = lookup_worst[0] <= LOOKUP_LIMIT
    start_sets = ["sample", "x1", "x5", "x20"]
    def startup_ratio(s):
        """The median over the turns of the program's CPU time over the baseline's in that turn
        (the two start one after the other on the same folder)."""
        old_runs = {r["run"]: float(r["cpu_ms"]) for r in startup_runs(s, "baseline")}
        paired = [float(r["cpu_ms"]) / old_runs[r["run"]] for r in startup_runs(s, "program")
                  if old_runs.get(r["run"])]
        return statistics.median(paired) if paired else None

    start_ratio = {s: startup_ratio(s) for s in start_sets}
    start_worst = max((r, s) for s, r in start_ratio.items() if r is not None)
    start_ok = start_worst[0] <= 0.6
    start_x1 = startup_median("x1", "program", "cpu_ms")
    start_x1_wall = startup_median("x1", "program", "wall_ms")
    start_x1_ok = start_x1 is not None and start_x1 < 150
    rss_old = startup_median("x1", "baseline", "peak_rss_kib")
    rss_new = startup_median("x1", "program", "peak_rss_kib")
    rss_ok = rss_old is not None and rss_new is not None and rss_new <= rss_old * 1.01
    huge_old = startup_median("huge", "baseline", "peak_rss_kib")
    huge_new = startup_median("huge", "program", "peak_rss_kib")
    huge_ok = huge_new is not None and huge_new < 300 * 1024

    out = []
    w = out.append
    w("# Performance")
    w("")
    w("Written by `./bench.sh` (do not edit by hand): every figure below comes from one run of it.")
    w("")
    ctx = context["x1"]
    w(f"- Run: {datetime.now(timezone.utc).strftime('%Y-%m-%d %H:%M UTC')}, commit "
      f"{git_commit()}, {ctx.get('num_cpus', '?')} CPUs at {ctx.get('mhz_per_cpu', '?')} MHz; "
      f"the baseline build is commit {baseline_commit[:7]}, the program before this work, "
      "built from git by the same run.")
    w("- Load average (1, 5, 15 minutes) when each phase began: " + "; ".join(
        f"{r['phase']} {float(r['load1']):.2f}, {float(r['load5']):.2f}, {float(r['load15']):.2f}"
        for r in loads) + ". The machine is shared with other people's builds: the wall clock "
      "counts the time they hold the cores, so every figure here is CPU time (user and system) "
      "of the process measured, and every ratio is taken between two figures of the same run.")
    w("- Benchmark times are medians of repeated runs of Google Benchmark in random order "
      "(`--benchmark_enable_random_interleaving`): each round runs every benchmark once, so a "
      "search and its floor measured in the same round saw the same load. *× floor* is the "
      "median over the rounds of a search's time over the floor's in the same round, and "
      "*spread* the range of that ratio over the rounds (lowest–highest); the straight scan at "
      "x20 has fewer repetitions since one run takes seconds.")
    w("- **program**: the program's own core routines, as the dialogs call them. **straight "
      "scan**: the design taken literally, every lookup a scan of the table from its first line "
      "(reference/Yardstick.cpp, the yardstick only). **I/O floor**: the same files read as bytes "
      "with open/read/close and nothing else (bench/IoFloor.cpp): for a search, the dat folder "
      "listed with readdir and every file in it read with openat, read and close into one "
      "buffer.")
    w("- Each run checks that the program and the straight scan give the same answers "
      "(rows, found maps, display names, the failure that ends a search); a difference fails "
      "the run.")
    w("")

    w("## Targets")
    w("")
    w("| target | measured | |")
    w("|---|---|---|")
    r, s_, op_ = name_worst
    w(f"| mob-name searches at most {NAME_LIMIT}× the I/O floor, at x1, x5 and x20 | worst "
      f"{fmt_ratio(r)} ({op_}, {s_}) | {verdict(name_ok)} |")
    r, s_, op_ = lookup_worst
    w(f"| map and item searches at most {LOOKUP_LIMIT}× the I/O floor, at x1, x5 and x20 | "
      f"worst {fmt_ratio(r)} ({op_}, {s_}) | {verdict(lookup_ok)} |")
    w(f"| start-up to the first listed map at most 0.6× the baseline's CPU time, every dataset | "
      f"worst {fmt_ratio(start_worst[0])} ({start_worst[1]}) | {verdict(start_ok)} |")
    w(f"| start-up under 150 ms at x1 | {start_x1:.0f} ms CPU ({start_x1_wall:.0f} ms wall) | "
      f"{verdict(start_x1_ok)} |")
    w(f"| peak resident memory at x1 not above the baseline's | {rss_new / 1024:.1f} MiB against "
      f"{rss_old / 1024:.1f} MiB | {verdict(rss_ok)} |")
    huge_wall = startup_median("huge", "program", "wall_ms")
    huge_cpu = startup_median("huge", "program", "cpu_ms")
    w(f"| a {huge_lines:,}-line list shown in under 300 MB | "
      f"{'–' if huge_new is None else f'{huge_new / 1024:.0f} MiB'}, {huge_cpu or 0:.0f} ms "
      f"CPU (baseline {'–' if huge_old is None else f'{huge_old / 1024:.0f} MiB'}, "
      f"{startup_median('huge', 'baseline', 'cpu_ms') or 0:.0f} ms) | {verdict(huge_ok)} |")
    w("")

    w("## Datasets")
    w("")
    w("Written by `build/make_sample` into `bench-data/` (not committed). The generated sets "
      "have the shape of the real data: 320 maps per 1× with 5–30 names each, most of them "
      "common field mobs that stand on many maps, and a MobTable and an ItemTable of 8,000 "
      "lines per 1×.")
    w("")
    w("| dataset | maps (list files) | names on maps | different names | DataTable lines | "
      "MobTable lines | ItemTable lines |")
    w("|---|---|---|---|---|---|---|")
    for s in SETS:
        z = sizes[s]
        w(f"| {SET_TITLES[s]} | {z['maps']:,} | {z['names']:,} | {z['distinct']:,} | "
          f"{z['map_lines']:,} | {z['mob_lines']:,} | {z['item_lines']:,} |")
    w("")
    w("The bundled sample is measured with the four faults the end-to-end tests use "
      "(`make_sample --with-faults`): one map list (hollow_crypt) holds a blank line and a name "
      "MobTable lacks, so a map search ends there with the list-index error, as it does in the "
      "program; its map searches therefore read only the lists before that one.")
    w("")

    w("## Searches against the I/O floor")
    w("")
    w("| search | " + " | ".join(f"{SET_TITLES[s]}: × floor (spread)" for s in SETS) + " |")
    w("|---|" + "---|" * len(SETS))
    for op, title, op_floor in OPERATIONS:
        if op not in SEARCHES:
            continue
        cells = []
        for s in SETS:
            lo, hi = ratio_range(s, op)
            cells.append(f"{fmt_ratio(ratio(s, op))} ({fmt_ratio(lo)}–{fmt_ratio(hi)})"
                         if lo is not None else fmt_ratio(ratio(s, op)))
        w(f"| {title} | " + " | ".join(cells) + " |")
    w("| I/O floor, time per search | " +
      " | ".join(f"{fmt_time(t(s, 'search', 'floor'))} (±{spread(s, 'search/floor') * 50:.0f} %)"
                 if spread(s, 'search/floor') is not None else fmt_time(t(s, 'search', 'floor'))
                 for s in SETS) + " |")
    w("")

    w("## Median times per dataset")
    w("")
    w("*× faster* is the straight scan's time over the program's; *× floor* is the program's "
      "time over the I/O floor's. The floor of a map selection is reading its one list file; "
      "of LoadTables, reading the three table files; the sorts read no file and look nothing "
      "up, so they have neither.")
    for s in SETS:
        w("")
        z = sizes[s]
        w(f"### {SET_TITLES[s]}: {z['maps']:,} maps, {z['mob_lines']:,} mobs, "
          f"{z['item_lines']:,} item lines")
        w("")
        w("| operation | program | straight scan | × faster | I/O floor | × floor | maps found |")
        w("|---|---|---|---|---|---|---|")
        for op, title, op_floor in OPERATIONS:
            core, scan, fl = t(s, op, "core"), t(s, op, "scan"), floor_of(s, op_floor)
            n = found[s].get(f"{op}/core")
            w(f"| {title} | {fmt_time(core)} | {fmt_time(scan)} | "
              f"{fmt_ratio(scan / core) if scan and core else '–'} | {fmt_time(fl)} | "
              f"{fmt_ratio(ratio(s, op, op_floor)) if fl and core else '–'} | "
              f"{'' if n is None else f'{n:.0f}'} |")
        w("")
        w(f"Peak resident memory of the core alone, loading the tables, selecting a map in each "
          f"layout and running every search in a process of its own: "
          f"{memory[s] / 1024:.1f} MiB (getrusage).")

    w("")
    w("## How search cost grows")
    w("")
    w("![Search time against the number of maps](performance.png)")
    w("")
    w("Cost per map (median time over the number of maps):")
    w("")
    w("| search | x1 | x5 | x20 | x20 / x1 |")
    w("|---|---|---|---|---|")
    for op, title, _ in OPERATIONS + [("search", "I/O floor", None)]:
        if op not in SEARCHES and op != "search":
            continue
        kind = "floor" if op == "search" else "core"
        p = {s: t(s, op, kind) / sizes[s]["maps"] for s in TARGET_SETS}
        w(f"| {title} | {fmt_time(p['x1'])} | {fmt_time(p['x5'])} | {fmt_time(p['x20'])} | "
          f"{fmt_ratio(p['x20'] / p['x1'])} |")
    w("")

    w("## Start-up")
    w("")
    w("From launch until the map window and the mob window are both shown and the mob window "
      "is titled with two blanks and the first map's key (it sets that title once the first "
      "map's list is filled). Measured from outside: the executable copied with the dataset "
      "into a temporary folder, run under Xvfb and openbox, polled with xdotool; the baseline "
      "and the program take turns on the same folder, one warm-up run each, then the runs "
      "below; *program / baseline* is the median over the turns of the two CPU times' ratio "
      "in the same turn. CPU time is the process's own, all threads (schedstat), read the moment the "
      "windows are seen; wall time also counts the window manager and the other people's "
      "builds. *huge*: the x1 data with the first map's list "
      f"{huge_lines:,} lines long.")
    w("")
    w("*floor*: bench/StartupFloor.cpp, a Qt program that shows two windows like these, with "
      "Japanese text in the program's font, and does nothing else (no tables, no map list, no "
      "picture, no settings), timed the same way in the same turns: what any start-up on Qt "
      "costs on this machine. *above the floor*: each build's CPU time less the floor's, the "
      "part of a start-up that is the program's own work.")
    w("")
    w("| dataset | baseline CPU | program CPU | program / baseline | floor CPU | above the floor: "
      "program / baseline | baseline wall | program wall | peak memory: baseline | program |")
    w("|---|---|---|---|---|---|---|---|---|---|")
    for s in start_sets + ["huge"]:
        old_cpu = startup_median(s, "baseline", "cpu_ms")
        new_cpu = startup_median(s, "program", "cpu_ms")
        floor_cpu = startup_median(s, "floor", "cpu_ms")
        if old_cpu is None or new_cpu is None:
            w(f"| {s} | – | – | – | – | – | – | – | – | – |")
            continue
        new_runs = ", ".join(r["cpu_ms"] for r in startup_runs(s, "program"))
        old_runs = ", ".join(r["cpu_ms"] for r in startup_runs(s, "baseline"))
        floor_cell, above_cell = "–", "–"
        if floor_cpu is not None:
            floor_runs = ", ".join(r["cpu_ms"] for r in startup_runs(s, "floor"))
            floor_cell = f"{floor_cpu:.0f} ms ({floor_runs})"
            above = above_floor(s)
            if above is not None:
                above_cell = (f"{above[1]:.0f} ms / {above[0]:.0f} ms = "
                              f"{fmt_ratio(above[1] / above[0])}")
        w(f"| {s} | {old_cpu:.0f} ms ({old_runs}) | {new_cpu:.0f} ms ({new_runs}) | "
          f"{fmt_ratio(startup_ratio(s))} | {floor_cell} | {above_cell} | "
          f"{startup_median(s, 'baseline', 'wall_ms'):.0f} ms | "
          f"{startup_median(s, 'program', 'wall_ms'):.0f} ms | "
          f"{startup_median(s, 'baseline', 'peak_rss_kib') / 1024:.1f} MiB | "
          f"{startup_median(s, 'program', 'peak_rss_kib') / 1024:.1f} MiB |")
    w("")

    w("## Where the targets are not met, and why")
    w("")
    notes = []

    def per_map_us(s, op, kind="core"):
        return t(s, op, kind) / sizes[s]["maps"] / 1e3

    if not name_ok or not lookup_ok:
        for s in TARGET_SETS:
            fl_us = per_map_us(s, "search", "floor")
            parts = [f"floor {fl_us:.1f} µs"]
            for op in SEARCHES:
                parts.append(f"{op} {per_map_us(s, op) - fl_us:+.1f} µs")
            notes.append(f"- {SET_TITLES[s]}, CPU time per map above the floor's: " +
                         ", ".join(parts) + ".")
    if not start_ok or not start_x1_ok:
        notes.append("- Start-up: " + ", ".join(
            f"{s} {startup_median(s, 'program', 'cpu_ms'):.0f} ms against "
            f"{startup_median(s, 'baseline', 'cpu_ms'):.0f} ms" for s in start_sets) + " CPU.")
        fl_x1 = startup_median("x1", "floor", "cpu_ms")
        if not start_x1_ok and fl_x1 is not None:
            notes.append(
                f"- Start-up at x1 took {start_x1:.0f} ms against the 150 ms limit; in the same "
                f"turns the floor took {fl_x1:.0f} ms, so the program's own work was "
                f"{start_x1 - fl_x1:.0f} ms and the limit holds only while the machine runs the "
                f"floor in under {150 - (start_x1 - fl_x1):.0f} ms.")
        for s in start_sets:
            if start_ratio.get(s) is None or start_ratio[s] <= 0.6:
                continue
            old = startup_median(s, "baseline", "cpu_ms")
            fl = startup_median(s, "floor", "cpu_ms")
            above = above_floor(s)
            if fl is None:
                continue
            line = (f"- {SET_TITLES[s]}: 0.6× the baseline is {0.6 * old:.0f} ms; the floor alone "
                    f"(Qt showing two such windows, nothing of the program's own) takes "
                    f"{fl:.0f} ms, {fmt_ratio(fl / old)} of the baseline")
            if fl >= 0.6 * old:
                line += ", so no program on Qt reaches the target here"
            if above is not None:
                line += (f". Above the floor the program takes {above[1]:.0f} ms against the "
                         f"baseline's {above[0]:.0f} ms ({fmt_ratio(above[1] / above[0])})")
                if fl < 0.6 * old:
                    left = 0.6 * old - fl
                    line += (f"; the target leaves it {left:.0f} ms there, "
                             f"{fmt_ratio(left / above[0])} of the baseline's own work")
            notes.append(line + ".")
    if not rss_ok:
        notes.append(f"- Peak memory at x1: {rss_new / 1024:.1f} MiB against "
                     f"{rss_old / 1024:.1f} MiB.")
    if not huge_ok:
        notes.append(f"- The {huge_lines:,}-line list: "
                     f"{'–' if huge_new is None else f'{huge_new / 1024:.0f} MiB'}.")
    if not notes:
        notes.append("- Every target is met in this run.")
    out.extend(notes)
    w("")

    # The data check's section is measured by hand with its own benchmark
    # (build/bench/tarnwick_check_bench) and kept as it stands.
    path = os.path.join(docs, "performance.md")
    kept = ""
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
        at = old.find(KEPT_SECTION)
        if at >= 0:
            kept = "\n" + old[at:]
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n" + kept)
    plot(docs, results, sizes, bench)


if __name__ == "__main__":
    main()
