#include "input/analysed_file.h"

#include "core/message_text.h"
#include "core/probit_fit.h"
#include "input/data_file_reader.h"

AnalysedFile AnalyseDataFile(const std::string& path) {
    AnalysedFile file;
    file.path = path;
    DataFileRead read = ReadDataFile(file.state, path);
    if (!read.Ok()) {
        file.problem = read.error;
        return file;
    }
    file.warning = read.warning;  // it says which rows were read
    RunResult run = RunFileData(file.state);
    if (!run.Completed()) {
        // The window's captions for these stops begin with a blank.
        const std::string message = run.message.rfind(' ', 0) == 0 ? run.message.substr(1) : run.message;
        file.problem = EscapedForMessage(path) + ": the analysis stopped: " + message;
        if (run.outcome != RunOutcome::DataError) file.runStop = message;
    }
    return file;
}
