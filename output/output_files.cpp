#include "output/output_files.h"

#include <filesystem>
#include <optional>

#include "core/message_text.h"
#include "input/data_file_reader.h"
#include "output/figure_data_writer.h"
#include "output/normal_curve_writer.h"
#include "output/report_writer.h"

namespace {

constexpr const char* kReportSuffix = "-0_output.txt";
constexpr const char* kFigureSuffix = "-1_fig.txt";
constexpr const char* kDataSuffix = "-data.txt";
constexpr const char* kProbitCurvesSuffix = "-2_Normal density-Probit.txt";
constexpr const char* kLogDoseCurvesSuffix = "-3_Normal density-LogDoseTested.txt";

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

}  // namespace

std::string OutputStemOf(const SaveRequest& request) {
    const std::string& chosenFileName = request.chosenFileName;
    if (!TypedData(request) && chosenFileName.empty()) return FileStemOf(request.dataFilePath);
    const std::string ending = ".txt";
    if (chosenFileName.size() >= ending.size() &&
        chosenFileName.compare(chosenFileName.size() - ending.size(), ending.size(), ending) == 0) {
        return chosenFileName.substr(0, chosenFileName.size() - ending.size());
    }
    return chosenFileName;
}

OutputFileSet BuildOutputFiles(const Dataset& dataset, const ModelFit& run, const std::string& stem,
                               bool typedData, const std::string& title, const SaveClock& clock,
                               const OutputFileChoice& choice) {
    OutputFileSet set;
    auto add = [&](const std::string& path, std::string contents) {
        set.files.push_back({path, std::move(contents)});
    };
    if (choice.report) {
        set.reportPath = stem + kReportSuffix;
        add(set.reportPath, BuildReport(run, title, clock));
    }
    if (choice.figureData) add(stem + kFigureSuffix, BuildFigureData(run));
    if (typedData) add(stem + kDataSuffix, BuildDataFile(dataset, title));

    auto addCurves = [&](const char* suffix, const std::vector<NormalCurveOf>& curves, auto write) {
        const std::string path = stem + suffix;
        if (const std::optional<std::string> problem = NormalCurvesProblem(curves); !problem) {
            add(path, *write(curves, title, clock));
        } else {
            set.leftOut.push_back(path);
            set.notes.push_back(Quoted(FileNameOf(path), kWholeText) + " was not written: " + *problem +
                                ".");
        }
    };
    if (choice.probitCurves) {
        addCurves(kProbitCurvesSuffix, ExpectedProbitCurves(run), WriteNormalCurvesProbit);
    }
    if (choice.logDoseCurves) {
        addCurves(kLogDoseCurvesSuffix, LethalLogDoseCurves(run), WriteNormalCurvesLogDose1to99);
    }
    return set;
}
