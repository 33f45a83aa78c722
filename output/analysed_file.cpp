#include "output/analysed_file.h"

#include "core/message_text.h"
#include "input/data_file_reader.h"
#include "output/status_text.h"

AnalysedFile AnalyseDataFile(const std::string& path) {
    AnalysedFile file;
    file.path = path;
    DataFileRead read = ReadDataFile(path);
    if (!read.Ok()) {
        file.problem = read.error;
        file.run.status = StatusOfStop(FitStop::NoRows);
        return file;
    }
    file.warning = read.warning;  // it says which rows were read
    file.dataset = std::move(read.dataset);
    file.run = FitModel(file.dataset);
    if (!file.run.Fitted()) {
        const FitStatus stop = RunOwnStatus(file.run.status);
        file.problem = EscapedForMessage(path) + ": the analysis stopped: " + FitStatusText(stop);
        if (stop.stop != FitStop::NoRows && stop.stop != FitStop::BadRow) file.runStop = stop;
    }
    return file;
}
