#include <QApplication>

#include "core/analysis_state.h"
#include "ui/backform.h"
#include "ui/dialogs.h"
#include "ui/form1.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    AnalysisState state;  // the one record every window shares, until the program ends
    QtDialogs dialogs;
    backform background;
    background.ShowBehind();
    Form1 form(state, dialogs);
    form.show();
    return app.exec();
}
