// Speed of the design run and of a project file round trip.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "engine/GBClasses.h"

namespace {

void BM_CalculateDefaultDesign(benchmark::State& state) {
    TGBData r;
    for (auto _ : state) {
        r.Calculate();
        benchmark::DoNotOptimize(r.InteractionY.Points[10].PhiMn);
    }
}
BENCHMARK(BM_CalculateDefaultDesign);

void BM_SaveAndLoadProject(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "zu-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path file = std::filesystem::path(folder) / "bench.qbx";
    TGBData r;
    r.ProjectName = "Benchmark";
    TGBData loaded;
    for (auto _ : state) {
        r.SaveToFile(file);
        loaded.LoadFromFile(file);
        benchmark::DoNotOptimize(loaded.BeamWidth);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveAndLoadProject);

} // namespace

BENCHMARK_MAIN();
