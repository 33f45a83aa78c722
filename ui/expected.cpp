#include "ui/expected.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "output/save_operation.h"
#include "presentation/expected_dose_grid.h"
#include "ui/dialogs.h"
#include "ui/navigator.h"
#include "ui/program_windows.h"
#include "ui/window_layout.h"
#include "ui/window_printer.h"

namespace {

// Layout in twips.
constexpr int kMargin = 180;
constexpr int kColumnTwips[kExpectedGridColumns] = {2000, 2800, 2800, 3400, 3400};
constexpr int kGridRows = 16;  // the headings and the 15 listed mortalities
constexpr int kRowTwips = 375;
constexpr int kGridWidth = 2000 + 2800 + 2800 + 3400 + 3400;
constexpr int kGridHeight = kGridRows * kRowTwips;
constexpr int kButtonsTop = kMargin + kGridHeight + 300;
constexpr int kButtonHeight = 480;

}  // namespace

Expected::Expected(ProgramWindows& program, QWidget* parent)
    : QWidget(parent), state_(program.state), dialogs_(program.dialogs), navigator_(program.navigator) {
    setObjectName(ObjectNameOf(WindowKey::ExpectedDoses));
    setWindowTitle("Expected dose at different mortality");
    setAccessibleName("Expected dose at different mortality");
    // A fixed border with a close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    SetFont(this, "Arial", 9, false);
    setFixedSize(Twips(0, 0, kGridWidth + 2 * kMargin, kButtonsTop + kButtonHeight + kMargin).size() +
                 QSize(4, 4));

    Grid1 = new QTableWidget(kGridRows, kExpectedGridColumns, this);
    Grid1->setObjectName("Grid1");
    Grid1->setAccessibleName("Expected doses at different mortalities");
    // The grid's own frame around exactly its rows and columns.
    int columnsWidth = 0;
    for (int twips : kColumnTwips) columnsWidth += twips / kTwipsPerPixel;
    const int frame = Grid1->frameWidth();
    Grid1->setGeometry(QRect(
        Twips(kMargin, kMargin, 0, 0).topLeft(),
        QSize(columnsWidth, kGridRows * (kRowTwips / kTwipsPerPixel)) + QSize(2 * frame, 2 * frame)));
    // Row 0 of the grid holds the headings, as a fixed row.
    Grid1->horizontalHeader()->hide();
    Grid1->verticalHeader()->hide();
    Grid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrow keys move from cell to cell; Tab and Shift+Tab leave the grid
    // for the buttons.
    Grid1->setTabKeyNavigation(false);
    Grid1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (int column = 0; column < kExpectedGridColumns; ++column)
        Grid1->setColumnWidth(column, kColumnTwips[column] / kTwipsPerPixel);
    for (int row = 0; row < kGridRows; ++row) Grid1->setRowHeight(row, kRowTwips / kTwipsPerPixel);

    MakeButtonRow<Expected>(
        this,
        {{cmdMainform, "cmdMainform", "Backt to Mainform", nullptr, &Expected::cmdMainform_Click},
         {Command1, "Command1", "Previous page", nullptr, &Expected::Command1_Click},
         {cmdPrint, "cmdPrint", "Print", nullptr, &Expected::cmdPrint_Click},
         {cmdEnd, "cmdEnd", "End", nullptr, &Expected::cmdEnd_Click}},
        kMargin, kButtonsTop, 2400, kButtonHeight, 240);
}

void Expected::FillGrid() {
    const std::vector<ExpectedGridRow> rows = ExpectedDoseGridTexts(state_);
    Grid1->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < Grid1->rowCount(); ++row) {
        for (int column = 0; column < kExpectedGridColumns; ++column) {
            auto* cell = new QTableWidgetItem(Q(rows[row][column]));
            cell->setTextAlignment(Qt::AlignCenter);
            cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (row == 0) {
                QFont bold = cell->font();
                bold.setBold(true);
                cell->setFont(bold);
                cell->setBackground(kGrey);
            }
            Grid1->setItem(row, column, cell);
        }
    }
    // Nothing looks chosen until the user moves in the grid.
    Grid1->setCurrentItem(nullptr);
}

void Expected::showEvent(QShowEvent* event) {
    // Every showing reads the last Run, also after "Previous page" and a new Run.
    FillGrid();
    QWidget::showEvent(event);
}

void Expected::cmdMainform_Click() {
    navigator_.Go(this, WindowKey::MainWindow);
}

void Expected::Command1_Click() {
    navigator_.Go(this, WindowKey::ResultsTable);
}

void Expected::cmdPrint_Click() {
    PrintWindowImage(this, dialogs_, DataFileOf(state_));
}

void Expected::cmdEnd_Click() {
    navigator_.EndProgram();
}

void Expected::closeEvent(QCloseEvent* event) {
    // Back to the main window; the grid is unloaded and made anew next time.
    event->accept();
    navigator_.Go(this, WindowKey::MainWindow);
    navigator_.Forget(this);
}
