#include "output/save_operation.h"

#include <ctime>
#include <filesystem>
#include <iomanip>
#include <locale>
#include <sstream>

#include <fcntl.h>
#include <unistd.h>

#include "output/file_set_writer.h"
#include "output/input_files.h"
#include "output/output_files.h"

namespace {

// The system's locale, for its date and time forms; looked up once, since
// probit-batch asks for the clock once for every file it saves.
const std::locale& SystemLocale() {
    // The lambda runs on the first call only. std::locale("") throws when the environment names a
    // locale the system does not have, so the exception is caught here and a missing locale cannot
    // stop a save.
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
    // put_time takes its date and time forms from the stream's locale, so the locale must be set
    // before the text is written.
    text.imbue(SystemLocale());
    text << std::put_time(&now, format);
    return text.str();
}

std::string FileNameOf(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Whether new files can be made in the folder of a stem, as far as the
// folder's permissions tell.
bool FolderWritable(const std::string& stem) {
    // A stem without a folder, such as test1, has an empty parent path and means the current
    // folder. AT_EACCESS asks for the effective user, whose rights also decide whether a file can
    // be created.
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
    // localtime_r fills the caller's own structure, not a buffer shared with other calls.
    localtime_r(&seconds, &now);
    return {ClockText(now, "%x"), ClockText(now, "%X"), ClockText(now, "%x %X")};
}

InputFiles DataFileOf(const std::string& path, bool ofTheseResults) {
    InputFiles file(ofTheseResults ? "the data file of these results" : "the data file read last");
    file.Add(path);
    return file;
}

namespace {

SaveResult NotRun() {
    SaveResult result;
    result.status = SaveStatus::NotRun;
    result.messageTitle = "Save output";
    result.message = "Run the analysis first.";
    return result;
}

SaveResult Failed(const FileSetWriter& files, const std::string& error, const std::string& stem) {
    SaveResult result;
    result.status = SaveStatus::Failed;
    result.messageTitle = "Save failed";
    result.message = error + (files.PartlyReplaced() ? " The output was saved only in part."
                                                     : " The output was not saved.");
    result.folderNotWritable = !files.PartlyReplaced() && !FolderWritable(stem);
    return result;
}

// A curve file that cannot be drawn is left out, and one of that name from an
// earlier save is removed, so the folder never holds curves of another
// analysis: a note for each removed, or that could not be.
std::vector<std::string> RemoveStaleCurveFiles(const std::vector<std::string>& paths) {
    std::vector<std::string> notes;
    for (const std::string& path : paths) {
        std::error_code error;
        if (std::filesystem::remove(path, error)) {
            notes.push_back("The '" + FileNameOf(path) + "' of an earlier save was removed.");
        } else if (error) {
            notes.push_back("The '" + FileNameOf(path) +
                            "' of an earlier save could not be removed: " + error.message() + ".");
        }
    }
    return notes;
}

}  // namespace

SaveResult SaveOutput(const Dataset& dataset, const ModelFit& run, const SaveRequest& request) {
    return SaveOutput(dataset, run, request, OutputFileChoice());
}

SaveResult SaveOutput(const Dataset& dataset, const ModelFit& run, const SaveRequest& request,
                      const OutputFileChoice& choice, ReplacedFileRelease* release) {
    if (!run.Fitted()) return NotRun();
    const bool typedData = TypedData(request);
    if (typedData && request.chosenFileName.empty()) {
        SaveResult cancelled;
        cancelled.status = SaveStatus::Cancelled;
        return cancelled;
    }
    const std::string stem = OutputStemOf(request);

    FileSetWriter files;
    files.SetReplacedFileRelease(release);
    const InputFiles ownDataFile =
        request.dataFiles ? InputFiles("") : DataFileOf(request.dataFilePath, true);
    files.SetInputFiles(request.dataFiles ? request.dataFiles : &ownDataFile);
    OutputFileSet built =
        BuildOutputFiles(dataset, run, stem, typedData, request.projectTitle, request.clock, choice);
    std::vector<std::string> paths;
    for (OutputFile& file : built.files) {
        paths.push_back(file.path);
        files.Add(file.path, std::move(file.contents));
    }
    if (const std::string error = files.Commit(); !error.empty()) return Failed(files, error, stem);

    SaveResult result;
    result.status = SaveStatus::Saved;
    result.messageTitle = "Task completed";
    result.message = "File saved. Congratulation!";
    result.reportPath = built.reportPath;
    result.stem = stem;
    result.notes = built.notes;
    for (std::string& note : RemoveStaleCurveFiles(built.leftOut))
        result.notes.push_back(std::move(note));
    for (const std::string& note : result.notes) result.message += "\n\n" + note;
    result.writtenFiles = paths;
    return result;
}
