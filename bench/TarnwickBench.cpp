// The program's data work on one dataset written by make_sample, each routine measured three
// ways in the same run: the program's own code ("core"), the straight-scan design every lookup a
// scan from the top ("scan", reference/Yardstick), and the I/O floor, the same files read as bytes
// with nothing parsed ("floor", bench/IoFloor). Benchmark names are <operation>/<kind>.
//
//   tarnwick_bench [benchmark flags] <data folder> [--tables <folder>] [--scan-repetitions <n>]
//   tarnwick_bench --memory <data folder>
//
// --tables loads the three tables from another dataset while the map lists come from <data
// folder>: the searches' cost against the size of MobTable and ItemTable alone.
// --memory does the work once (tables, a map selection per layout, every search, every sort) and
// prints the process's peak resident memory in KiB.
//
// Every core answer is checked against the scan's answer after the run; a difference exits 1.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "IoFloor.h"
#include "data/DataFiles.h"
#include "data/Failure.h"
#include "data/Tables.h"
#include "data/TextFile.h"
#include "mobwindow/MobRows.h"
#include "mobwindow/SortCompare.h"
#include "reference/ScanReference.h"
#include "reference/Yardstick.h"
#include "search/MapLists.h"
#include "search/SearchRules.h"
#include "system/Encoding.h"

namespace fs = std::filesystem;

namespace {

fs::path g_data;    // map lists (dat/) and the selected map's list
fs::path g_tables;  // the three table files; g_data unless --tables
Tables g_core;
ScanTables g_scan;
std::string g_select_key;           // the map whose list the selection benchmarks read
std::vector<MobRow> g_detail_rows;  // that map's rows in the Detail layout, for the sorts
std::string g_mob_exact;            // a whole mob name for the exact name search

// What each benchmark answered, by operation and kind; core and scan must agree.
std::map<std::string, std::map<std::string, std::string>> g_answers;

void Answer(const std::string& op, const std::string& kind, std::string answer) {
  g_answers[op][kind] = std::move(answer);
}

std::string Bytes(std::size_t n) { return std::to_string(n) + " bytes"; }

// ---- tables ----

std::string TablesAnswer(std::size_t map, std::size_t mob, std::size_t item,
                         const std::vector<std::string>& names) {
  std::string a = std::to_string(map) + "/" + std::to_string(mob) + "/" + std::to_string(item);
  for (const std::string& name : names)
    a += "|" + name;
  return a;
}

void LoadTablesCore(benchmark::State& state) {
  Tables tables;
  std::vector<std::string> names;
  for (auto _ : state) {
    LoadTables(g_tables, tables, names);
    benchmark::DoNotOptimize(tables);
  }
  Answer("load_tables", "core",
         TablesAnswer(tables.map.Size(), tables.mob.Size(), tables.item.Size(), names));
}

void LoadTablesScan(benchmark::State& state) {
  ScanTables tables;
  std::vector<std::string> names;
  for (auto _ : state) {
    LoadTablesByScan(g_tables, tables, names);
    benchmark::DoNotOptimize(tables);
  }
  Answer("load_tables", "scan",
         TablesAnswer(tables.map.size(), tables.mob.size(), tables.item.size(), names));
}

void LoadTablesFloor(benchmark::State& state) {
  std::string buffer;
  std::size_t bytes = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(bytes = ReadTablesOnly(g_tables, buffer));
  Answer("load_tables", "floor", Bytes(bytes));
}

// ---- one map selection: what FillMobList does besides filling the Qt list ----

std::string RowsAnswer(const MobListRows& built) {
  std::string a;
  for (const MobRow& row : built.rows) {
    a += row.caption;
    for (const std::string& cell : row.cells)
      a += "\t" + cell;
    a += "\n";
  }
  if (built.failure) a += std::string("failure: ") + built.failure->what();
  return a;
}

MobListRows SelectMap(std::optional<ViewStyle> style, bool by_scan) {
  const std::optional<fs::path> file = FindDataFile(g_data, "dat", g_select_key + ".txt");
  if (!file) return {{NoticeRow()}, std::nullopt};
  const std::vector<std::string> lines = ReadLines(*file);
  return by_scan ? BuildMobRows(ScanLookup(g_scan.mob), lines, style)
                 : BuildMobRows(g_core.mob, lines, style);
}

void Select(benchmark::State& state, const std::string& op, ViewStyle style, bool by_scan) {
  MobListRows built;
  for (auto _ : state) {
    built = SelectMap(style, by_scan);
    benchmark::DoNotOptimize(built);
  }
  Answer(op, by_scan ? "scan" : "core", RowsAnswer(built));
}

void SelectFloor(benchmark::State& state) {
  const fs::path path = g_data / "dat" / (g_select_key + ".txt");
  std::string buffer;
  std::size_t bytes = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(bytes = ReadBytesOnly(path, buffer));
  Answer("select", "floor", Bytes(bytes));
}

// ---- the searches: every map list read and tested, as ScanMapLists does ----

// The keys found, in order, then the failure that ended the search, if any. The program's
// searches read the lists as views (ScanMapListLines); the straight scan as copied lines.
std::string RunScan(const MapLinesPredicate& predicate) {
  std::string found;
  try {
    ScanMapListLines(g_data, predicate,
                     [&found](std::string_view key) { found.append(key).push_back('\n'); });
  } catch (const Failure& failure) {
    found += std::string("failure: ") + failure.what();
  }
  return found;
}

std::string RunScanOfCopies(const MapListPredicate& predicate) {
  std::string found;
  try {
    ScanMapListFiles(g_data, predicate,
                     [&found](std::string_view key) { found.append(key).push_back('\n'); });
  } catch (const Failure& failure) {
    found += std::string("failure: ") + failure.what();
  }
  return found;
}

// One map search as the dialog runs it: the dialog keeps what it derives from MobTable for the
// whole run, as this process does.
std::string RunMapSearch(const MobConditions& c, bool by_scan) {
  if (by_scan) {
    std::vector<TMobDat> mob_dats;
    return RunScanOfCopies([&](const std::vector<std::string>& lines) {
      BuildMobDats(ScanLookup(g_scan.mob), lines, c, mob_dats);
      return MobDatsQualify(mob_dats, c);
    });
  }
  static MapConditionSearch search(g_core.mob);
  return RunScan([&](const MapLines& lines) { return search.Qualifies(lines, c); });
}

void MapSearch(benchmark::State& state, const std::string& op, MobConditions c, bool by_scan) {
  std::string found;
  for (auto _ : state)
    benchmark::DoNotOptimize(found = RunMapSearch(c, by_scan));
  state.counters["maps_found"] = static_cast<double>(std::count(found.begin(), found.end(), '\n'));
  Answer(op, by_scan ? "scan" : "core", found);
}

// One name search as the dialog runs it.
std::string RunNameSearch(const NameConditions& c, bool by_scan) {
  if (by_scan) {
    return RunScanOfCopies([&](const std::vector<std::string>& lines) {
      return MapMatchesNames(ScanLookup(g_scan.item), lines, c);
    });
  }
  NameSearch search(g_core.item, c);
  return RunScan([&](const MapLines& lines) { return search.Matches(lines); });
}

void NameSearchBench(benchmark::State& state, const std::string& op, NameConditions c,
                     bool by_scan) {
  std::string found;
  for (auto _ : state)
    benchmark::DoNotOptimize(found = RunNameSearch(c, by_scan));
  state.counters["maps_found"] = static_cast<double>(std::count(found.begin(), found.end(), '\n'));
  Answer(op, by_scan ? "scan" : "core", found);
}

void SearchFloor(benchmark::State& state) {
  std::string buffer;
  std::size_t bytes = 0;
  for (auto _ : state)
    benchmark::DoNotOptimize(bytes = ReadEveryListOnly(g_data, buffer));
  Answer("search", "floor", Bytes(bytes));
}

// ---- sorting the selected map's rows ----

void Sort(benchmark::State& state, ColumnSort sort) {
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(SortedOrder(g_detail_rows, sort));
    } catch (const Failure&) {
      // A row that fails the comparison (an error row) ends the sort, as in the program.
    }
  }
}

// ---- what is measured ----

struct MapSearchCase {
  const char* op;
  MobConditions conditions;
};

std::vector<MapSearchCase> MapSearchCases() {
  MobConditions race, size, element, flee, hit, all;
  race.syuzoku = true;
  size.size = true;
  element.zokusei = true;
  flee.flee = true;
  flee.flee_limit = 150;
  hit.hit = true;
  hit.hit_limit = 150;
  all.syuzoku = all.size = all.zokusei = all.flee = all.hit = true;
  all.flee_limit = all.hit_limit = 300;
  return {{"map_search_race", race}, {"map_search_size", size}, {"map_search_element", element},
          {"map_search_flee", flee}, {"map_search_hit", hit},   {"map_search_all5", all}};
}

struct NameSearchCase {
  const char* op;
  NameConditions conditions;
};

std::vector<NameSearchCase> NameSearchCases() {
  NameConditions partial, exact, item;
  partial.mob_name = Utf8ToCp932("アカサ");
  exact.mob_name = g_mob_exact;
  exact.partial = false;
  item.mob = false;
  item.item = true;
  item.item_name = Utf8ToCp932("銀の羽根");
  return {{"name_search_mob_partial", partial},
          {"name_search_mob_exact", exact},
          {"name_search_item", item}};
}

struct SortCase {
  const char* op;
  int position;  // column in the Detail layout
};
const SortCase kSortCases[] = {{"sort_caption", 0},
                               {"sort_text", 1},
                               {"sort_number", 5},
                               {"sort_before_tilde", 8},
                               {"sort_before_plus", 9}};

void RegisterAll(int scan_repetitions) {
  using benchmark::RegisterBenchmark;
  const auto scan = [scan_repetitions](benchmark::internal::Benchmark* b) {
    if (scan_repetitions > 0) b->Repetitions(scan_repetitions);
  };
  RegisterBenchmark("load_tables/core", LoadTablesCore);
  scan(RegisterBenchmark("load_tables/scan", LoadTablesScan));
  RegisterBenchmark("load_tables/floor", LoadTablesFloor);

  const std::pair<const char*, ViewStyle> layouts[] = {{"select_easy", ViewStyle::kEasy},
                                                       {"select_normal", ViewStyle::kNormal},
                                                       {"select_detail", ViewStyle::kDetail}};
  for (const auto& [op, style] : layouts) {
    const std::string name = op;
    RegisterBenchmark((name + "/core").c_str(), Select, name, style, false);
    RegisterBenchmark((name + "/scan").c_str(), Select, name, style, true);
  }
  RegisterBenchmark("select/floor", SelectFloor);

  for (const MapSearchCase& c : MapSearchCases()) {
    const std::string name = c.op;
    RegisterBenchmark((name + "/core").c_str(), MapSearch, name, c.conditions, false);
    scan(RegisterBenchmark((name + "/scan").c_str(), MapSearch, name, c.conditions, true));
  }
  for (const NameSearchCase& c : NameSearchCases()) {
    const std::string name = c.op;
    RegisterBenchmark((name + "/core").c_str(), NameSearchBench, name, c.conditions, false);
    scan(RegisterBenchmark((name + "/scan").c_str(), NameSearchBench, name, c.conditions, true));
  }
  RegisterBenchmark("search/floor", SearchFloor);

  for (const SortCase& c : kSortCases) {
    const std::optional<ColumnSort> sort = ColumnSortFor(ViewStyle::kDetail, c.position);
    RegisterBenchmark((std::string(c.op) + "/core").c_str(), Sort, *sort);
  }
}

// The first map with the longest list (30 names in a generated dataset), and its Detail rows.
void ChooseSelectedMap() {
  std::size_t longest = 0;
  for (const MapListFile& file : MapListFiles(g_data)) {
    const std::size_t names = ReadLines(file.path).size();
    if (names > longest) {
      longest = names;
      g_select_key = MapListKey(file.name);
    }
    if (longest >= 30) break;
  }
  g_detail_rows = SelectMap(ViewStyle::kDetail, false).rows;
  g_mob_exact = g_core.mob.Empty() ? std::string("x")
                                   : std::string(SplitTabs(g_core.mob[g_core.mob.Size() / 2])[0]);
}

// Core and scan must have given the same answers; the floors are reported for the record.
bool AnswersAgree() {
  bool agree = true;
  for (const auto& [op, kinds] : g_answers) {
    const auto core = kinds.find("core"), scan = kinds.find("scan");
    if (core == kinds.end() || scan == kinds.end()) continue;
    if (core->second != scan->second) {
      std::fprintf(stderr, "tarnwick_bench: %s: the program and the straight scan differ\n",
                   op.c_str());
      agree = false;
    }
  }
  return agree;
}

long PeakRssKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;  // KiB on Linux
}

// The work once, in this process alone: its peak resident memory.
int MeasureMemory() {
  std::vector<std::string> names;
  LoadTables(g_tables, g_core, names);
  ChooseSelectedMap();
  for (const ViewStyle style : {ViewStyle::kEasy, ViewStyle::kNormal, ViewStyle::kDetail})
    SelectMap(style, false);
  for (const MapSearchCase& c : MapSearchCases())
    RunMapSearch(c.conditions, false);
  for (const NameSearchCase& c : NameSearchCases())
    RunNameSearch(c.conditions, false);
  std::printf("{\"peak_rss_kib\": %ld}\n", PeakRssKib());
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: tarnwick_bench [benchmark flags] <data folder> [--tables <folder>] "
               "[--scan-repetitions <n>]\n"
               "       tarnwick_bench --memory <data folder>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  bool memory = false;
  int scan_repetitions = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--memory") {
      memory = true;
    } else if (arg == "--tables" && i + 1 < argc) {
      g_tables = argv[++i];
    } else if (arg == "--scan-repetitions" && i + 1 < argc) {
      scan_repetitions = std::atoi(argv[++i]);
    } else if (g_data.empty() && !arg.starts_with("--")) {
      g_data = arg;
    } else {
      return Usage();
    }
  }
  if (g_data.empty()) return Usage();
  if (g_tables.empty()) g_tables = g_data;

  if (memory) return MeasureMemory();

  std::vector<std::string> names;
  if (!LoadTables(g_tables, g_core, names).all_loaded ||
      !LoadTablesByScan(g_tables, g_scan, names).all_loaded) {
    std::fprintf(stderr, "tarnwick_bench: %s has no complete set of tables\n",
                 g_tables.string().c_str());
    return 2;
  }
  ChooseSelectedMap();
  RegisterAll(scan_repetitions);
  benchmark::AddCustomContext("data_folder", g_data.string());
  benchmark::AddCustomContext("tables_folder", g_tables.string());
  benchmark::AddCustomContext("selected_map", g_select_key);
  benchmark::AddCustomContext("peak_rss_kib_before_run", std::to_string(PeakRssKib()));
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return AnswersAgree() ? 0 : 1;
}
