#include "output/save_operation.h"

#include <ctime>
#include <filesystem>
#include <iomanip>
#include <locale>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "core/message_text.h"
#include "output/figure_data_writer.h"
#include "output/file_set_writer.h"
#include "output/normal_curve_writer.h"
#include "output/report_writer.h"

namespace {

constexpr const char* kReportSuffix = "-0_output.txt";
constexpr const char* kFigureSuffix = "-1_fig.txt";
constexpr const char* kDataSuffix = "-data.txt";
constexpr const char* kProbitCurvesSuffix = "-2_Normal density-Probit.txt";
constexpr const char* kLogDoseCurvesSuffix = "-3_Normal density-LogDoseTested.txt";

// The system's locale, for its date and time forms; looked up once, since
// probit-batch asks for the clock once for every file it saves.
const std::locale& SystemLocale() {
    static const std::locale locale = [] {
        try {
            return std::locale("");
        } catch (const std::exception&) {
            return std::locale::classic();  // an unknown system locale: the classic forms are fine
        }
    }();
    return locale;
}

std::string ClockText(const std::tm& now, const char* format) {
    std::ostringstream text;
    text.imbue(SystemLocale());
    text << std::put_time(&now, format);
    return text.str();
}

// The stem of a file name chosen in the save dialog: a ".txt" ending (exactly
// so; ".TXT" stays) is dropped, so test1.txt gives test1-0_output.txt.
std::string StemOfChosenName(const std::string& name) {
    const std::string ending = ".txt";
    if (name.size() >= ending.size() &&
        name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
        return name.substr(0, name.size() - ending.size());
    }
    return name;
}

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Whether new files can be made in the folder of a stem, as far as the
// folder's permissions tell.
bool FolderWritable(const std::string& stem) {
    std::string folder = std::filesystem::path(stem).parent_path().string();
    if (folder.empty()) folder = ".";
    return faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) == 0;
}

}  // namespace

SaveClock SystemClockTexts() {
    return ClockTextsAt(std::time(nullptr));
}

SaveClock ClockTextsAt(std::time_t seconds) {
    std::tm now{};
    localtime_r(&seconds, &now);
    return {ClockText(now, "%x"), ClockText(now, "%X"), ClockText(now, "%x %X")};
}

bool SaveNeedsDialogs(const AnalysisState& state) {
    return !state.dataFromFile;
}

InputFiles DataFileOf(const AnalysisState& state) {
    InputFiles file(state.dataFromFile ? "the data file of these results" : "the data file read last");
    file.Add(state.dataFilePath);
    return file;
}

SaveResult SaveOutput(AnalysisState& state, const SaveRequest& request) {
    return SaveOutput(state, request, OutputFileChoice());
}

SaveResult SaveOutput(AnalysisState& state, const SaveRequest& request, const OutputFileChoice& choice,
                      ReplacedFileRelease* release) {
    SaveResult result;
    if (!state.runCompleted) {
        result.status = SaveStatus::NotRun;
        result.messageTitle = "Save output";
        result.message = "Run the analysis first.";
        return result;
    }

    const bool typedData = SaveNeedsDialogs(state);
    const std::string title = typedData ? request.projectTitle : state.dataTitle;
    if (typedData && request.chosenFileName.empty()) {
        result.status = SaveStatus::Cancelled;
        return result;
    }
    const std::string stem = typedData || !request.chosenFileName.empty()
                                 ? StemOfChosenName(request.chosenFileName)
                                 : state.fileStem;

    FileSetWriter files;
    files.SetReplacedFileRelease(release);
    const InputFiles ownDataFile = request.dataFiles ? InputFiles("") : DataFileOf(state);
    files.SetInputFiles(request.dataFiles ? request.dataFiles : &ownDataFile);
    std::vector<std::string> paths;
    auto add = [&](const std::string& path, std::string contents) {
        paths.push_back(path);
        files.Add(path, std::move(contents));
    };
    if (choice.report) {
        result.reportPath = stem + kReportSuffix;
        add(result.reportPath, BuildReport(state, title, request.clock));
    }
    if (choice.figureData) add(stem + kFigureSuffix, BuildFigureData(state));
    if (typedData) add(stem + kDataSuffix, BuildDataFile(state, title));

    // A curve file that cannot be drawn is left out, and one of that name from an
    // earlier save is removed, so the folder never holds curves of another analysis.
    std::vector<std::string> staleCurveFiles;
    auto addCurves = [&](const char* suffix, std::optional<std::string> problem, auto build) {
        const std::string path = stem + suffix;
        if (!problem) {
            add(path, *build());
        } else {
            staleCurveFiles.push_back(path);
            result.notes.push_back(Quoted(FileNameOf(path), kWholeText) +
                                   " was not written: " + *problem + ".");
        }
    };
    if (choice.probitCurves) {
        addCurves(kProbitCurvesSuffix, NormalCurvesProbitProblem(state),
                  [&] { return WriteNormalCurvesProbit(state, title, request.clock); });
    }
    if (choice.logDoseCurves) {
        addCurves(kLogDoseCurvesSuffix, NormalCurvesLogDoseProblem(state),
                  [&] { return WriteNormalCurvesLogDose1to99(state, title, request.clock); });
    }

    const std::string error = files.Commit();
    if (!error.empty()) {
        result.status = SaveStatus::Failed;
        result.messageTitle = "Save failed";
        result.message = error + (files.PartlyReplaced() ? " The output was saved only in part."
                                                         : " The output was not saved.");
        result.folderNotWritable = !files.PartlyReplaced() && !FolderWritable(stem);
        result.reportPath.clear();
        result.notes.clear();
        return result;
    }
    for (const std::string& path : staleCurveFiles) {
        std::error_code error;
        if (std::filesystem::remove(path, error)) {
            result.notes.push_back("The '" + FileNameOf(path) + "' of an earlier save was removed.");
        } else if (error) {
            result.notes.push_back("The '" + FileNameOf(path) +
                                   "' of an earlier save could not be removed: " + error.message() +
                                   ".");
        }
    }

    if (typedData) state.fileStem = stem;
    result.status = SaveStatus::Saved;
    result.messageTitle = "Task completed";
    result.message = "File saved. Congratulation!";
    for (const std::string& note : result.notes) result.message += "\n\n" + note;
    result.writtenFiles = paths;
    return result;
}
