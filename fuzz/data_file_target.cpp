#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/model_fit.h"
#include "input/data_file_reader.h"
#include "output/figure_data_writer.h"
#include "output/normal_curve_writer.h"
#include "output/report_writer.h"
#include "output/status_text.h"

// Any bytes as a data file: the reader either refuses them with a short
// message free of control characters that names the file, or gives rows that
// a Run analyses, and every file a completed Run writes can be
// built from them.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const DataFileParse parse = ParseDataFile(in, "fuzz.txt");
    if (!parse.Ok()) {
        if (parse.error.find("fuzz.txt") == std::string::npos) std::abort();  // names the file
        // Values from the file are quoted escaped and cut short: no control
        // character reaches a terminal, and the message stays short.
        for (const unsigned char c : parse.error) {
            if (c < 0x20 || c == 0x7F) std::abort();
        }
        if (parse.error.size() > 700) std::abort();
        return 0;
    }
    if (parse.contents.rows.empty() || parse.contents.rows.size() > 21) std::abort();

    const Dataset dataset = DatasetOfRows(parse.contents.rows, parse.contents.title, "fuzz.txt");
    const ModelFit run = FitModel(dataset);
    if (!run.Fitted()) {
        // A stopped Run always says why.
        if (FitStatusText(RunOwnStatus(run.status)).empty()) std::abort();
        return 0;
    }
    const SaveClock clock{"2026-12-16", "12:00:00", "16.12.2026 12:00:00"};
    BuildReport(run, dataset.description, clock);
    BuildFigureData(run);
    BuildDataFile(dataset, dataset.description);
    WriteNormalCurvesProbit(ExpectedProbitCurves(run), dataset.description, clock);
    WriteNormalCurvesLogDose1to99(LethalLogDoseCurves(run), dataset.description, clock);
    return 0;
}
