#include "ui/save_from_window.h"

#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "presentation/main_window_session.h"
#include "teaching/program_clock.h"
#include "ui/dialogs.h"

namespace {

// Where the save dialog opens when the output files need another folder: the
// home folder, with the name that gives the output files their usual names.
QString SuggestedPathElsewhere(const MainWindowSession& session, const SaveRequest& request) {
    const std::string& stem =
        request.chosenFileName.empty() ? session.OutputStem() : request.chosenFileName;
    QString name = QFileInfo(QFile::decodeName(stem.c_str())).fileName();
    if (!name.endsWith(".txt")) name += ".txt";
    return QDir::home().filePath(name);
}

}  // namespace

SaveResult SaveFromWindow(QWidget* window, MainWindowSession& session, Dialogs& dialogs,
                          const ProgramClock& clock) {
    SaveResult cancelled;
    cancelled.status = SaveStatus::Cancelled;
    std::string title;
    std::string chosenFileName;
    if (session.LastRun() && session.SaveNeedsDialogs()) {
        const std::optional<QString> typed = dialogs.InputBox(
            window, "Enter the description for your data (Species name, insecticide, method, etc.)",
            "Description line", "Toxicity test of ");
        // A cancelled description box gives an empty title; the save goes on,
        // and the save dialog can still cancel it.
        const QString fileName = dialogs.SaveFileName(window);
        if (fileName.isEmpty()) return cancelled;
        title = typed.value_or(QString()).toStdString();
        chosenFileName = QFile::encodeName(fileName).toStdString();
    }
    SaveRequest request = session.SaveRequestFor(title, chosenFileName);
    const InputFiles dataFiles = session.DataFiles();
    request.dataFiles = &dataFiles;
    request.clock = ClockTextsAt(clock.Seconds());
    SaveResult result = SaveOutput(session.RunDataset(), session.RunFit(), request);
    // A folder the user cannot write into (the installed examples', say) is
    // no dead end: the output files can go to a folder of the user's choice.
    while (result.folderNotWritable) {
        dialogs.MessageBox(
            window,
            QString::fromStdString(result.message) + "\n\nChoose another folder for the output files.",
            QString::fromStdString(result.messageTitle), MessageIcon::Warning);
        const QString fileName = dialogs.SaveFileName(window, "Save output in another folder", {},
                                                      SuggestedPathElsewhere(session, request));
        if (fileName.isEmpty()) return cancelled;
        request.chosenFileName = QFile::encodeName(fileName).toStdString();
        result = SaveOutput(session.RunDataset(), session.RunFit(), request);
    }
    if (result.status == SaveStatus::Saved) session.SavedAs(result.stem, request.projectTitle);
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
