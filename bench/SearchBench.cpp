// The map searches over a large dataset: the folder listing alone, reading every map mob list
// alone, and the two searches (scan plus predicates) on top of that reading.
//
//   build/make_sample /tmp/tarnwick-bench 20       # about 20,000 maps
//   build/bench/search_bench /tmp/tarnwick-bench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "data/Encoding.h"
#include "data/Tables.h"
#include "data/TextFile.h"
#include "search/MapLists.h"
#include "search/SearchRules.h"

namespace {

// Benchmark functions receive just a State, so main fills these two before it starts the run.
std::filesystem::path g_data;
Tables g_tables;

// Runs one full scan and counts the callbacks; the key passed to each is ignored.
std::size_t CountMatches(const MapListPredicate& predicate) {
  std::size_t found = 0;
  ScanMapListFiles(g_data, predicate, [&found](std::string_view) { ++found; });
  return found;
}

void BM_ListFolder(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(MapListFiles(g_data));
}

void BM_ReadEveryList(benchmark::State& state) {
  for (auto _ : state) {
    std::size_t lines = 0;
    for (const MapListFile& file : MapListFiles(g_data))
      lines += ReadLines(file.path).size();
    // Hands the sum to the library so the compiler cannot drop the reading as unused work.
    benchmark::DoNotOptimize(lines);
  }
}

void RunMobSearch(benchmark::State& state, const MobConditions& conditions) {
  std::size_t found = 0;
  for (auto _ : state) {
    // Declared outside the predicate, so one vector serves every list of a pass instead of one
    // being created per map.
    std::vector<TMobDat> mob_dats;
    found = CountMatches([&](const std::vector<std::string>& lines) {
      BuildMobDats(g_tables.mob, lines, conditions, mob_dats);
      return MobDatsQualify(mob_dats, conditions);
    });
  }
  // Each pass assigns found afresh, so the counter shows the maps of one pass, not a sum over
  // iterations.
  state.counters["maps_found"] = static_cast<double>(found);
}

void BM_MobSearchOneElement(benchmark::State& state) {
  MobConditions c;
  c.zokusei = true;
  RunMobSearch(state, c);
}

// Uses the same conditions as map_search_flee in tarnwick_bench.
void BM_MobSearchFleeLimit(benchmark::State& state) {
  MobConditions c;
  c.flee = true;
  c.flee_limit = 150;
  RunMobSearch(state, c);
}

void RunNameSearch(benchmark::State& state, const NameConditions& conditions) {
  std::size_t found = 0;
  for (auto _ : state) {
    found = CountMatches([&](const std::vector<std::string>& lines) {
      return MapMatchesNames(g_tables.item, lines, conditions);
    });
  }
  state.counters["maps_found"] = static_cast<double>(found);
}

void BM_NameSearchPartialMob(benchmark::State& state) {
  NameConditions c;
  // List lines are held as CP932, so the UTF-8 literal is converted before its bytes are compared
  // with them.
  c.mob_name = Utf8ToCp932("アカサ");
  RunNameSearch(state, c);
}

void BM_NameSearchMobAndExactItem(benchmark::State& state) {
  NameConditions c;
  c.mob_name = Utf8ToCp932("ア");
  c.item = true;
  c.item_name = Utf8ToCp932("銀の羽根");
  // The one partial flag covers both names, so turning it off applies to the mob name as well as
  // the item name.
  c.partial = false;
  RunNameSearch(state, c);
}

}  // namespace

// These lines just register the functions during static initialization; the bodies run later, from
// RunSpecifiedBenchmarks, once main has loaded the tables.
BENCHMARK(BM_ListFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEveryList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MobSearchOneElement)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MobSearchFleeLimit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameSearchPartialMob)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameSearchMobAndExactItem)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize has already taken its own flags out of argv, so "search_bench
  // --benchmark_filter=Mob data" arrives here with argc 2.
  if (argc != 2) {
    std::fprintf(stderr, "usage: search_bench [benchmark flags] <data folder from make_sample>\n");
    return 2;
  }
  g_data = argv[1];
  // LoadTables needs somewhere to put the display names; no search here reads them.
  std::vector<std::string> names;
  const LoadOutcome outcome = LoadTables(g_data, g_tables, names);
  if (!outcome.all_loaded) {
    std::fprintf(stderr, "search_bench: %s has no complete set of tables\n", argv[1]);
    return 2;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
