#include "presentation/main_window_session.h"

#include <utility>

#include "input/data_file_reader.h"

namespace {

// What the session gives before the first Run: no data, and no line.
const CompletedRun& NoRun() {
    static const CompletedRun none = [] {
        CompletedRun run;
        run.fit.status = StatusOfStop(FitStop::NoRows);
        return run;
    }();
    return none;
}

}  // namespace

const ModelFit& MainWindowSession::RunFit() const {
    return lastRun_ ? lastRun_->fit : NoRun().fit;
}

const Dataset& MainWindowSession::RunDataset() const {
    return lastRun_ ? lastRun_->dataset : NoRun().dataset;
}

InputFiles MainWindowSession::DataFiles() const {
    return DataFileOf(dataFile_ ? dataFile_->source : std::string(), fileDataLoaded_);
}

SaveRequest MainWindowSession::SaveRequestFor(const std::string& typedTitle,
                                              const std::string& chosenFileName) const {
    SaveRequest request;
    request.chosenFileName = chosenFileName;
    if (fileDataLoaded_) {
        request.projectTitle = dataFile_->description;
        request.dataFilePath = dataFile_->source;
    } else {
        request.projectTitle = typedTitle;
    }
    return request;
}

void MainWindowSession::TakeDataFile(Dataset dataset) {
    outputStem_ = FileStemOf(dataset.source);
    dataFile_ = std::move(dataset);
    fileDataLoaded_ = true;
}

bool MainWindowSession::ReturnToTypedData() {
    if (!fileDataLoaded_) return false;
    fileDataLoaded_ = false;
    return true;
}

FitStatus MainWindowSession::Run(const Dataset& dataset) {
    ModelFit fit = FitModel(dataset);
    if (!fit.Fitted()) return RunOwnStatus(fit.status);
    lastRun_ = CompletedRun{.dataset = dataset, .fit = std::move(fit)};
    return {};
}

void MainWindowSession::SavedAs(const std::string& stem, const std::string& typedDescription) {
    if (fileDataLoaded_) return;
    outputStem_ = stem;
    shown_.typedDescription = typedDescription;
}
