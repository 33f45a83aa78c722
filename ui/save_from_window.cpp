#include "ui/save_from_window.h"

#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "teaching/program_clock.h"
#include "ui/dialogs.h"

namespace {

// Where the save dialog opens when the output files need another folder: the
// home folder, with the name that gives the output files their usual names.
QString SuggestedPathElsewhere(const AnalysisState& state, const SaveRequest& request) {
    const std::string& stem = request.chosenFileName.empty() ? state.fileStem : request.chosenFileName;
    QString name = QFileInfo(QFile::decodeName(stem.c_str())).fileName();
    if (!name.endsWith(".txt")) name += ".txt";
    return QDir::home().filePath(name);
}

}  // namespace

SaveResult SaveFromWindow(QWidget* window, AnalysisState& state, Dialogs& dialogs,
                          const ProgramClock& clock, std::string* typedDescription) {
    SaveResult cancelled;
    cancelled.status = SaveStatus::Cancelled;
    SaveRequest request;
    const InputFiles dataFiles = DataFileOf(state.dataFilePath, state.dataFromFile);
    request.dataFiles = &dataFiles;
    if (state.dataFromFile) {
        request.projectTitle = state.dataTitle;
        request.dataFilePath = state.dataFilePath;
    }
    if (state.runCompleted && !state.dataFromFile) {
        const std::optional<QString> title = dialogs.InputBox(
            window, "Enter the description for your data (Species name, insecticide, method, etc.)",
            "Description line", "Toxicity test of ");
        // A cancelled description box gives an empty title; the save goes on,
        // and the save dialog can still cancel it.
        const QString fileName = dialogs.SaveFileName(window);
        if (fileName.isEmpty()) return cancelled;
        request.projectTitle = title.value_or(QString()).toStdString();
        request.chosenFileName = QFile::encodeName(fileName).toStdString();
    }
    request.clock = ClockTextsAt(clock.Seconds());
    SaveResult result = SaveOutput(state.dataset, state.run, request);
    // A folder the user cannot write into (the installed examples', say) is
    // no dead end: the output files can go to a folder of the user's choice.
    while (result.folderNotWritable) {
        dialogs.MessageBox(
            window,
            QString::fromStdString(result.message) + "\n\nChoose another folder for the output files.",
            QString::fromStdString(result.messageTitle), MessageIcon::Warning);
        const QString fileName = dialogs.SaveFileName(window, "Save output in another folder", {},
                                                      SuggestedPathElsewhere(state, request));
        if (fileName.isEmpty()) return cancelled;
        request.chosenFileName = QFile::encodeName(fileName).toStdString();
        result = SaveOutput(state.dataset, state.run, request);
    }
    if (result.status == SaveStatus::Saved && !state.dataFromFile) {
        state.fileStem = result.stem;
        if (typedDescription) *typedDescription = request.projectTitle;
    }
    return result;
}

QString DataFileInTheWay(const InputFiles& dataFiles, const QString& path) {
    return QString::fromStdString(
        dataFiles.ProblemWritingThrough(QFile::encodeName(path).toStdString()));
}

void ShowSaveMessage(QWidget* window, Dialogs& dialogs, const SaveResult& result) {
    if (result.status == SaveStatus::Cancelled) return;
    const QString title = result.messageTitle.empty() ? QString("Save output")
                                                      : QString::fromStdString(result.messageTitle);
    const MessageIcon icon =
        result.status == SaveStatus::Failed ? MessageIcon::Warning : MessageIcon::Information;
    dialogs.MessageBox(window, QString::fromStdString(result.message), title, icon);
}
