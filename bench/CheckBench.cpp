// The data check behind `tarnwick --check` on whole data folders: the three tables, every
// picture decoded as the map window decodes it, every mob list, and the report written.
//
//   tarnwick_check_bench [benchmark flags] <data folder>...

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "check/CheckReport.h"
#include "check/DataCheck.h"
#include "platform/MapPicture.h"

namespace {

void CheckFolder(benchmark::State& state, const std::filesystem::path& folder) {
  std::size_t findings = 0;
  for (auto _ : state) {
    const CheckReport report = CheckDataFolder(folder, platform::MapPictureProblem);
    const std::string text = FormatReport(report);
    benchmark::DoNotOptimize(text.data());
    findings = report.findings.size();
  }
  state.counters["findings"] = static_cast<double>(findings);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: tarnwick_check_bench [benchmark flags] <data folder>...\n");
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path folder = argv[i];
    benchmark::RegisterBenchmark(("check/" + folder.filename().string()).c_str(), CheckFolder,
                                 folder)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
