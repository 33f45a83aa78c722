#pragma once

#include <array>

#include <QDialog>

#include "input/table_columns.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TableImportLogic;

// The dialog "Columns of a table": the table's first rows under its
// columns' headings, a box for each role that names its column (as the
// program proposes them, or as remembered for the same header), whether the
// replicate batches are kept or pooled, and why the columns cannot read the
// datasets yet. It changes the TableImportLogic it is given; what it shows
// comes from it.
class TableColumnsDialog : public QDialog {
    Q_OBJECT
public:
    TableColumnsDialog(TableImportLogic& table, QWidget* parent = nullptr);

private:
    void ChooseSheet(int index);
    void ChooseColumn(TableRole role, int choice);
    // Shows everything anew from the logic.
    void ShowTable();
    void ShowMapping();

    TableImportLogic& table_;
    bool filling_ = false;
    QComboBox* sheetBox_ = nullptr;
    QLabel* sheetLabel_ = nullptr;
    QTableWidget* preview_ = nullptr;
    std::array<QComboBox*, kTableRoleCount> roleBoxes_{};
    QComboBox* replicatesBox_ = nullptr;
    QLabel* where_ = nullptr;
    QLabel* problem_ = nullptr;
    QPushButton* readButton_ = nullptr;
};
