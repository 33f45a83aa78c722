// Timings of one Run, of reading a data file and of probit-batch's work. Run them from a release build:
//   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release && cmake --build build/release
//   build/release/bench/probit_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_command.h"

#include "core/probit_fit.h"
#include "input/data_file_reader.h"
#include "output/figure_data_writer.h"
#include "output/normal_curve_writer.h"
#include "output/report_writer.h"
#include "output/save_operation.h"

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

// Read, analyse and write the report, figure data and both normal-curve files of
// a 20-dose file, as probit-batch does for each file.
void BM_AnalyseAndSaveTwentyDoses(benchmark::State& bench) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "probit-bench-save";
    fs::create_directories(folder);
    const fs::path data = folder / "twenty-doses.txt";
    fs::copy_file(kExamples + "/twenty-doses.txt", data, fs::copy_options::overwrite_existing);
    const SaveClock clock = SystemClockTexts();
    for (auto _ : bench) {
        AnalysisState state;
        ReadDataFile(state, data.string());
        RunFileData(state);
        SaveResult save = SaveOutput(state, {"", "", clock});
        if (save.status != SaveStatus::Saved) {
            bench.SkipWithError(save.message.c_str());
            break;
        }
    }
    fs::remove_all(folder);
}

// Processor time of the save of a 20-dose file without the disk: the report,
// the figure data and both normal-curve files built in memory.
void BM_BuildSaveFilesTwentyDoses(benchmark::State& bench) {
    AnalysisState state;
    if (!ReadDataFile(state, kExamples + "/twenty-doses.txt").Ok() || !RunFileData(state).Completed()) {
        bench.SkipWithError("cannot analyse the example file");
        return;
    }
    const SaveClock clock = SystemClockTexts();
    std::size_t characters = 0;
    for (auto _ : bench) {
        characters = BuildReport(state, state.dataTitle, clock).size() + BuildFigureData(state).size() +
                     WriteNormalCurvesProbit(state, state.dataTitle, clock)->size() +
                     WriteNormalCurvesLogDose1to99(state, state.dataTitle, clock)->size();
        benchmark::DoNotOptimize(characters);
    }
    bench.counters["characters"] = static_cast<double>(characters);
}

// probit-batch --summary over 1000 copies of a 20-dose file: read, analyse and
// one CSV record each, as a monitoring programme's folder of bioassays.
void BM_SummaryOfThousandFiles(benchmark::State& bench) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "probit-bench-summary";
    fs::create_directories(folder);
    std::vector<std::string> args = {"--summary"};
    for (int copy = 0; copy < 1000; ++copy) {
        const fs::path file = folder / ("bioassay-" + std::to_string(copy) + ".txt");
        fs::copy_file(kExamples + "/twenty-doses.txt", file, fs::copy_options::overwrite_existing);
        args.push_back(file.string());
    }
    for (auto _ : bench) {
        std::ostringstream out, err;
        if (RunBatchCommand(args, out, err) != 0) {
            bench.SkipWithError(err.str().c_str());
            break;
        }
        benchmark::DoNotOptimize(out.str().size());
    }
    fs::remove_all(folder);
}

}  // namespace

BENCHMARK(BM_SummaryOfThousandFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunExample);
BENCHMARK(BM_BuildSaveFilesTwentyDoses);
BENCHMARK(BM_AnalyseAndSaveTwentyDoses);
BENCHMARK(BM_RunTwentyDoses);
BENCHMARK(BM_ReadTwentyDoseFile);
