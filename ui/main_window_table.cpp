// The main window's way to the results table and to the comparison of strains.
#include <QLineEdit>

#include "ui/main_window.h"
#include "ui/navigator.h"
#include "ui/results_table_window.h"

void MainWindow::ShowTableOfResults() {
    auto* table = qobject_cast<ResultsTableWindow*>(navigator_.Go(this, WindowKey::ResultsTable));
    if (!table) return;
    // The control row as the grid shows it; the rest comes from the last Run.
    const GridRowTexts control = GridTexts()[0];
    table->ShowTable({control.dose, control.sampleSize, control.deadCount});
}

// The main window's way to the comparison of strains; it is always open to
// the user, with or without a Run.
void MainWindow::CompareStrains() {
    navigator_.Go(this, WindowKey::CompareStrains);
}
