// The main window's way to the results table and to the comparison of strains.
#include <QLineEdit>

#include "ui/dataform.h"
#include "ui/form1.h"
#include "ui/navigator.h"

void Form1::Command4_Click() {
    auto* table = qobject_cast<dataform*>(navigator_.Go(this, WindowKey::ResultsTable));
    if (!table) return;
    // The control row as the grid shows it; the rest comes from the last Run.
    const std::string dose = txtDose[0]->text().toStdString();
    const std::string sampleSize = txtSampsize[0]->text().toStdString();
    const std::string deadCount = txtDeadno[0]->text().toStdString();
    table->ShowTable({dose, sampleSize, deadCount});
}

// The main window's way to the comparison of strains; it is always open to
// the user, with or without a Run.
void Form1::cmdCompare_Click() {
    navigator_.Go(this, WindowKey::CompareStrains);
}
