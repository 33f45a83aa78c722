// Timings of one Run and of reading a data file. Run them from a release build:
//   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release && cmake --build build/release
//   build/release/bench/probit_bench
#include <benchmark/benchmark.h>

#include <string>

#include "core/probit_fit.h"
#include "input/data_file_reader.h"

namespace {

const std::string kExamples = PROBIT_EXAMPLES_DIR;

void RunOfFile(benchmark::State& bench, const std::string& file) {
    AnalysisState state;
    if (!ReadDataFile(state, kExamples + "/" + file).Ok()) {
        bench.SkipWithError("cannot read the example file");
        return;
    }
    for (auto _ : bench) {
        RunResult result = RunFileData(state);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(state.gValue);
    }
}

void BM_RunExample(benchmark::State& bench) { RunOfFile(bench, "example.txt"); }
void BM_RunTwentyDoses(benchmark::State& bench) { RunOfFile(bench, "twenty-doses.txt"); }

void BM_ReadTwentyDoseFile(benchmark::State& bench) {
    for (auto _ : bench) {
        AnalysisState state;
        DataFileRead read = ReadDataFile(state, kExamples + "/twenty-doses.txt");
        benchmark::DoNotOptimize(read);
    }
}

}  // namespace

BENCHMARK(BM_RunExample);
BENCHMARK(BM_RunTwentyDoses);
BENCHMARK(BM_ReadTwentyDoseFile);
