// Timings of one Run, of reading a data file and of probit-batch's work. Run them from a release build:
//   cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release && cmake --build build/release
//   build/release/bench/probit_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_command.h"

#include "core/model_fit.h"
#include "core/number_text.h"
#include "core/response_model.h"
#include "core/strain_set.h"
#include "core/strain_table.h"
#include "core/strain_tests.h"
#include "input/data_file_reader.h"
#include "input/small_text_file.h"
#include "input/table_datasets.h"
#include "input/table_file.h"
#include "output/analysed_file.h"
#include "output/figure_data_writer.h"
#include "output/normal_curve_writer.h"
#include "output/report_writer.h"
#include "output/result_workbook.h"
#include "output/save_operation.h"
#include "output/xlsx_workbook.h"

namespace {

const std::string kExamples = PROBIT_EXAMPLES_DIR;

void RunOfFile(benchmark::State& bench, const std::string& file) {
    const DataFileRead read = ReadDataFile(kExamples + "/" + file);
    if (!read.Ok()) {
        bench.SkipWithError("cannot read the example file");
        return;
    }
    for (auto _ : bench) {
        ModelFit run = FitModel(read.dataset);
        benchmark::DoNotOptimize(run);
    }
}

void BM_RunExample(benchmark::State& bench) {
    RunOfFile(bench, "example.txt");
}
void BM_RunTwentyDoses(benchmark::State& bench) {
    RunOfFile(bench, "twenty-doses.txt");
}

void BM_ReadTwentyDoseFile(benchmark::State& bench) {
    for (auto _ : bench) {
        DataFileRead read = ReadDataFile(kExamples + "/twenty-doses.txt");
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
        AnalysedFile file = AnalyseDataFile(data.string());
        SaveRequest request;
        request.projectTitle = file.dataset.description;
        request.dataFilePath = file.path;
        request.clock = clock;
        SaveResult save = SaveOutput(file.dataset, file.run, request);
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
    const AnalysedFile file = AnalyseDataFile(kExamples + "/twenty-doses.txt");
    if (!file.Ok()) {
        bench.SkipWithError("cannot analyse the example file");
        return;
    }
    const ModelFit& run = file.run;
    const std::string& title = file.dataset.description;
    const SaveClock clock = SystemClockTexts();
    std::size_t characters = 0;
    for (auto _ : bench) {
        characters = BuildReport(run, title, clock).size() + BuildFigureData(run).size() +
                     WriteNormalCurvesProbit(ExpectedProbitCurves(run), title, clock)->size() +
                     WriteNormalCurvesLogDose1to99(LethalLogDoseCurves(run), title, clock)->size();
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

// Twenty bioassays of 20 doses, 60 insects each, along probit lines whose
// LD50 runs from 2 to about 100 and whose slope from 1.5 to 4, with the
// counts scattered by a fixed pseudo-random sequence.
std::vector<std::vector<DoseRow>> TwentyBioassays() {
    std::vector<std::vector<DoseRow>> bioassays;
    std::uint64_t seed = 20240611;
    auto uniform = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
    for (int strain = 0; strain < 20; ++strain) {
        const double logLD50 = 0.3 + 1.7 * strain / 19;
        const double slope = 1.5 + 2.5 * uniform();
        const double control = 0.05 * uniform();
        std::vector<DoseRow> rows = {{0, 60, std::round(60 * control)}};
        for (int dose = 0; dose < 20; ++dose) {
            const double logDose = logLD50 - 1.2 + 2.4 * dose / 19;
            const double p = control + (1 - control) * NormalCdf(slope * (logDose - logLD50));
            const double dead = std::round(60 * p + 4 * (uniform() - 0.5));
            rows.push_back({std::pow(10.0, logDose), 60, std::clamp(dead, 0.0, 60.0)});
        }
        bioassays.push_back(rows);
    }
    return bioassays;
}

// The program's classic fit of each bioassay.
std::vector<ModelFit> ClassicFits(const std::vector<std::vector<DoseRow>>& bioassays) {
    std::vector<ModelFit> runs;
    for (const std::vector<DoseRow>& rows : bioassays) runs.push_back(FitModel(DatasetOfRows(rows)));
    return runs;
}

// The floor: the twenty classic fits a comparison starts from.
void BM_TwentyClassicFits(benchmark::State& bench) {
    const auto bioassays = TwentyBioassays();
    for (auto _ : bench) benchmark::DoNotOptimize(ClassicFits(bioassays));
}

// A comparison of twenty strains as the window makes it: the classic fits,
// the table at LD50 and LD90, the separate, parallel and common lines to full
// convergence and the 190 pairwise tests (each a common line of two). Must
// stay under 50 ms. The floor of the same run (the classic fits alone) and
// the ratio to it are printed as counters.
void BM_CompareTwentyStrains(benchmark::State& bench) {
    const auto bioassays = TwentyBioassays();
    {
        const auto runs = ClassicFits(bioassays);
        for (const ModelFit& run : runs) {
            if (!run.Fitted()) {
                bench.SkipWithError("a bioassay's Run did not complete");
                return;
            }
        }
    }
    auto compare = [&] {
        StrainSet set;
        for (std::size_t i = 0; i < bioassays.size(); ++i) {
            set.Add({"Strain " + std::to_string(i + 1), DatasetOfRows(bioassays[i])});
        }
        const std::vector<StrainRow> table = MakeStrainTable(set);
        const StrainTests tests = TestStrains(set);
        benchmark::DoNotOptimize(table.data());
        return tests.equality.Available() && tests.parallelism.Available();
    };
    if (!compare()) {
        bench.SkipWithError("a likelihood fit did not converge");
        return;
    }

    // Processor time, so that the other work of a shared machine does not
    // enter the ratio.
    auto processorSeconds = [] { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; };
    constexpr int kFloorRounds = 200;
    const double floorStart = processorSeconds();
    for (int round = 0; round < kFloorRounds; ++round) benchmark::DoNotOptimize(ClassicFits(bioassays));
    const double floorSeconds = (processorSeconds() - floorStart) / kFloorRounds;

    const double start = processorSeconds();
    for (auto _ : bench) benchmark::DoNotOptimize(compare());
    const double seconds = (processorSeconds() - start) / static_cast<double>(bench.iterations());
    bench.counters["floor_ms"] = floorSeconds * 1e3;
    bench.counters["ratio_to_floor"] = seconds / floorSeconds;
}

// The maximum-likelihood fit of a 20-dose file with its natural mortality
// estimated (three parameters, the control and all 20 treated rows), for each
// model. Must stay under 100 us. The floor of the same run is the classic Run
// of the same file (reading it apart); the ratio to it is printed.
void BM_NaturalMortalityFitTwentyDoses(benchmark::State& bench, ResponseModel model) {
    const DataFileRead read = ReadDataFile(kExamples + "/twenty-doses.txt");
    if (!read.Ok() || !FitModel(read.dataset).Fitted()) {
        bench.SkipWithError("cannot analyse the example file");
        return;
    }
    const FitChoice choice = {
        .model = model, .method = FitMethod::MaximumLikelihood, .natural = NaturalMortality::Estimated};
    if (!FitModel(read.dataset, choice).Fitted()) {
        bench.SkipWithError("the fit did not succeed");
        return;
    }
    auto processorSeconds = [] { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; };
    constexpr int kFloorRounds = 20000;
    const double floorStart = processorSeconds();
    for (int round = 0; round < kFloorRounds; ++round) {
        ModelFit run = FitModel(read.dataset);
        benchmark::DoNotOptimize(run);
    }
    const double floorSeconds = (processorSeconds() - floorStart) / kFloorRounds;

    const double start = processorSeconds();
    for (auto _ : bench) {
        ModelFit fit = FitModel(read.dataset, choice);
        benchmark::DoNotOptimize(fit);
    }
    const double seconds = (processorSeconds() - start) / static_cast<double>(bench.iterations());
    bench.counters["floor_us"] = floorSeconds * 1e6;
    bench.counters["ratio_to_floor"] = seconds / floorSeconds;
}

// A season of the largest table the program reads: 100,000 rows of 1,000
// datasets, each a control of two batches and 14 replicate batches at each of
// 7 doses, as a CSV file or an XLSX workbook (written by the program's own
// writer, its numbers as numbers) in the system's folder for temporary files.
std::string SeasonTableFile(bool workbook) {
    ResultSheet sheet;
    sheet.name = "Season";
    sheet.header = {"Site", "Insecticide", "Conc", "Rep", "Total", "Dead"};
    std::string csv = "Site,Insecticide,Conc,Rep,Total,Dead\n";
    const auto number = [](double value) {
        return SheetCell{SheetCellKind::Number, "", value, "General"};
    };
    for (int site = 0; site < 1000; ++site) {
        const std::string name = "Site " + std::to_string(site + 1);
        const double ld50 = 0.5 + 0.01 * site;
        int row = 0;
        for (int dose = -1; dose < 7; ++dose) {
            const double conc = dose < 0 ? 0 : ld50 * std::pow(2.0, dose - 3);
            const int batches = dose < 0 ? 2 : 14;
            for (int rep = 1; rep <= batches; ++rep, ++row) {
                const double p =
                    dose < 0 ? 0.04 : 0.5 * std::erfc(-2.5 * std::log10(conc / ld50) / std::sqrt(2.0));
                const int dead =
                    std::clamp(static_cast<int>(std::lround(25 * p)) + (row * 7 % 5) - 2, 0, 25);
                csv += name + ",Deltamethrin," + PlainNumberText(conc) + "," + std::to_string(rep) +
                       ",25," + std::to_string(dead) + "\n";
                sheet.rows.push_back({SheetCell{SheetCellKind::Text, name, 0, ""},
                                      SheetCell{SheetCellKind::Text, "Deltamethrin", 0, ""},
                                      number(conc), number(rep), number(25), number(dead)});
            }
        }
    }
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        (workbook ? "probit-bench-season.xlsx" : "probit-bench-season.csv");
    std::ofstream out(path, std::ios::binary);
    if (workbook) {
        out << XlsxOfSheets({sheet}).bytes;
    } else {
        out << csv;
    }
    return path.string();
}

// Reading the largest table (100,000 rows, 1,000 datasets) and fitting every
// dataset's line, against the floor of the same run: the file's bytes read and
// nothing else. Reading must stay within a second; the counters give the
// floor, the reading (grid and datasets), the fits and the ratio of the
// reading to the floor.
void BM_SeasonTable(benchmark::State& bench, bool workbook) {
    const std::string path = SeasonTableFile(workbook);
    const auto read = [&] { return ReadGridDatasets(ReadTableFile(path).grid, ""); };
    const TableRead first = read();
    if (!first.Ok() || first.datasets.size() != 1000 || first.dataRows != 100000) {
        bench.SkipWithError(("the season's table was not read whole: " + first.error).c_str());
        return;
    }
    auto processorSeconds = [] { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; };
    constexpr int kFloorRounds = 20;
    double start = processorSeconds();
    for (int round = 0; round < kFloorRounds; ++round) {
        benchmark::DoNotOptimize(
            ReadBoundedFile(path, kMostTableFileBytes, kMostTableFileText).text.data());
    }
    const double floorSeconds = (processorSeconds() - start) / kFloorRounds;
    double readSeconds = 0;
    double fitSeconds = 0;
    for (auto _ : bench) {
        start = processorSeconds();
        const TableRead table = read();
        const double read = processorSeconds();
        int fitted = 0;
        for (const TableDataset& dataset : table.datasets) {
            fitted += FitModel(DatasetOf(dataset, ReplicateRule::Separate, path)).Fitted();
        }
        benchmark::DoNotOptimize(fitted);
        readSeconds += read - start;
        fitSeconds += processorSeconds() - read;
    }
    const auto rounds = static_cast<double>(bench.iterations());
    bench.counters["floor_ms"] = floorSeconds * 1e3;
    bench.counters["read_ms"] = readSeconds / rounds * 1e3;
    bench.counters["fits_ms"] = fitSeconds / rounds * 1e3;
    bench.counters["read_to_floor"] = readSeconds / rounds / floorSeconds;
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK_CAPTURE(BM_SeasonTable, csv, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SeasonTable, xlsx, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NaturalMortalityFitTwentyDoses, probit, ResponseModel::Probit)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NaturalMortalityFitTwentyDoses, logit, ResponseModel::Logit)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_NaturalMortalityFitTwentyDoses, cloglog, ResponseModel::ComplementaryLogLog)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompareTwentyStrains)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentyClassicFits)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryOfThousandFiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RunExample);
BENCHMARK(BM_BuildSaveFilesTwentyDoses);
BENCHMARK(BM_AnalyseAndSaveTwentyDoses);
BENCHMARK(BM_RunTwentyDoses);
BENCHMARK(BM_ReadTwentyDoseFile);
