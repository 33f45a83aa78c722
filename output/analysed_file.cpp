#include "output/analysed_file.h"

#include "core/message_text.h"
#include "core/probit_fit.h"
#include "input/data_file_reader.h"
#include "output/status_text.h"

AnalysedFile AnalyseDataFile(const std::string& path) {
    AnalysedFile file;
    file.path = path;
    DataFileRead read = ReadDataFile(file.state, path);
    if (!read.Ok()) {
        file.problem = read.error;
        return file;
    }
    file.warning = read.warning;  // it says which rows were read
    file.dataset = DatasetOfRows(file.state.fileRows, file.state.dataTitle, path);
    RunResult run = RunFileData(file.state);
    if (!run.Completed()) {
        file.problem = EscapedForMessage(path) + ": the analysis stopped: " + FitStatusText(run.status);
        if (run.outcome != RunOutcome::DataError) file.runStop = run.status;
    }
    return file;
}
