#include "ui/information_window.h"

#include <QCloseEvent>

#include "ui/navigator.h"
#include "ui/program_windows.h"
#include "ui/window_layout.h"

InformationWindow::InformationWindow(ProgramWindows& program, const QString& caption)
    : navigator_(program.navigator) {
    setWindowTitle(caption);
    setAccessibleName(caption);
    SetFont(this, "Arial", 10, false);
}

void InformationWindow::closeEvent(QCloseEvent* event) {
    BackToMainWindow();
    event->accept();
}

void InformationWindow::BackToMainWindow() {
    navigator_.Go(this, WindowKey::MainWindow);
}
