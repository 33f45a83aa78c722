#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QTimer>

#include <csignal>

#include "core/analysis_state.h"
#include "teaching/random_numbers.h"
#include "ui/backform.h"
#include "ui/dialogs.h"
#include "ui/navigator.h"
#include "ui/program_windows.h"

namespace {

// With PROBIT_EXIT_WHEN_SHOWN set, the program ends as soon as the main window
// has been drawn once: bench/startup measures the start-up with it.
class ExitWhenShown : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Past a file-size limit (ulimit -f) a save then fails with "File too
    // large" in its message box, instead of the signal ending the program and
    // losing the session.
    std::signal(SIGXFSZ, SIG_IGN);
    QApplication app(argc, argv);
    // The windows' own face as the default too, so that no other face is
    // loaded at start-up just to be the default.
    QApplication::setFont(QFont("Arial", 9));
    AnalysisState state;  // the one record every window shares, until the program ends
    QtDialogs dialogs;
    RandomNumbers random;
    backform background;
    Navigator navigator(&background);
    ProgramWindows program{state, dialogs, navigator, random};
    RegisterProgramWindows(program);
    QWidget* mainWindow = navigator.Window(WindowKey::MainWindow);
    background.ShowBehindOnceDrawn(mainWindow);
    ExitWhenShown exitWhenShown;
    if (qEnvironmentVariableIsSet("PROBIT_EXIT_WHEN_SHOWN"))
        mainWindow->installEventFilter(&exitWhenShown);
    navigator.ShowAtStart(WindowKey::MainWindow);
    return app.exec();
}
