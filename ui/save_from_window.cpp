#include "ui/save_from_window.h"

#include <optional>

#include <QFile>
#include <QString>

#include "teaching/program_clock.h"
#include "ui/dialogs.h"

SaveResult SaveFromWindow(QWidget* window, AnalysisState& state, Dialogs& dialogs,
                          const ProgramClock& clock) {
    SaveResult cancelled;
    cancelled.status = SaveStatus::Cancelled;
    SaveRequest request;
    if (state.runCompleted && SaveNeedsDialogs(state)) {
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
    return SaveOutput(state, request);
}

void ShowSaveMessage(QWidget* window, Dialogs& dialogs, const SaveResult& result) {
    if (result.status == SaveStatus::Cancelled) return;
    const QString title = result.messageTitle.empty() ? QString("Save output")
                                                      : QString::fromStdString(result.messageTitle);
    dialogs.MessageBox(window, QString::fromStdString(result.message), title);
}
