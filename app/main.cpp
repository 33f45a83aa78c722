#include <QApplication>

#include "core/analysis_state.h"
#include "teaching/random_numbers.h"
#include "ui/backform.h"
#include "ui/dialogs.h"
#include "ui/navigator.h"
#include "ui/program_windows.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AnalysisState state;  // the one record every window shares, until the program ends
    QtDialogs dialogs;
    RandomNumbers random;
    backform background;
    background.ShowBehind();
    Navigator navigator(&background);
    ProgramWindows program{state, dialogs, navigator, random};
    RegisterProgramWindows(program);
    navigator.Show("Form1");
    const int status = app.exec();
    return status;
}
