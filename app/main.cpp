#include <QApplication>
#include <QFont>

#include <csignal>
#include <system_error>
#include <thread>

#include <fontconfig/fontconfig.h>

#include "app/exit_when_shown.h"
#include "output/unfinished_save.h"
#include "presentation/main_window_session.h"
#include "teaching/random_numbers.h"
#include "ui/background_window.h"
#include "ui/dialogs.h"
#include "ui/navigator.h"
#include "ui/pictures.h"
#include "ui/program_windows.h"

int main(int argc, char** argv) {
    // Past a file-size limit (ulimit -f) a save then fails with "File too
    // large" in its message box, instead of the signal ending the program and
    // losing the session.
    std::signal(SIGXFSZ, SIG_IGN);
    // Ended by a signal (a closed session, kill) in the middle of a save, the
    // program removes the save's temporary files first.
    RemoveUnfinishedSavesOnSignals();
    // The font configuration (its files read, the font caches opened) is
    // loaded on a thread of its own while the application connects to the
    // display, which is mostly waiting; the windows' fonts then find it ready.
    std::jthread fontConfiguration;
    try {
        fontConfiguration = std::jthread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: the fonts load it when they need it.
    }
    QApplication app(argc, argv);
    if (fontConfiguration.joinable()) fontConfiguration.join();
    // The windows' own face as the default too, so that no other face is
    // loaded at start-up just to be the default.
    QApplication::setFont(QFont("Arial", 9));
    // The main window's start-up picture is drawn on a thread of its own
    // while the windows are built.
    PicturesDrawnAhead picturesDrawnAhead;
    // The main window's session, which every window sees, until the program ends.
    MainWindowSession session;
    QtDialogs dialogs;
    RandomNumbers random;
    BackgroundWindow background;
    Navigator navigator(&background);
    ProgramWindows program{
        .session = session, .dialogs = dialogs, .navigator = navigator, .random = random};
    RegisterProgramWindows(program);
    QWidget* mainWindow = navigator.Window(WindowKey::MainWindow);
    background.ShowBehindOnceDrawn(mainWindow);
    ExitWhenShown exitWhenShown(mainWindow);
    navigator.ShowAtStart(WindowKey::MainWindow);
    return app.exec();
}
