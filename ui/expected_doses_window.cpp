#include "ui/expected_doses_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include "output/save_operation.h"
#include "presentation/expected_dose_grid.h"
#include "ui/dialogs.h"
#include "ui/expected_doses_controls.h"
#include "ui/navigator.h"
#include "ui/program_windows.h"
#include "ui/window_layout.h"
#include "ui/window_printer.h"

ExpectedDosesWindow::ExpectedDosesWindow(ProgramWindows& program, QWidget* parent)
    : QWidget(parent),
      session_(program.session),
      dialogs_(program.dialogs),
      navigator_(program.navigator) {
    SetUpFixedWindow(this, WindowKey::ExpectedDoses, "Expected dose at different mortality",
                     Twips(kExpectedWindowSize).size() + QSize(4, 4));
    SetFont(this, "Arial", 9, false);

    grid_ = new QTableWidget(kExpectedRows, kExpectedGridColumns, this);
    grid_->setObjectName(Control(ExpectedControl::Grid).objectName);
    grid_->setAccessibleName(Control(ExpectedControl::Grid).accessibleName);
    // The grid's own frame around exactly its rows and columns.
    int columnsWidth = 0;
    for (int twips : kExpectedColumnWidths) columnsWidth += TwipsToPixels(twips);
    const int frame = grid_->frameWidth();
    const QRect place = Twips(PlaceOf(ExpectedControl::Grid));
    grid_->setGeometry(
        QRect(place.topLeft(), QSize(columnsWidth, kExpectedRows * TwipsToPixels(kExpectedRowHeight)) +
                                   QSize(2 * frame, 2 * frame)));
    // Row 0 of the grid holds the headings, as a fixed row.
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrow keys move from cell to cell; Tab and Shift+Tab leave the grid
    // for the buttons.
    grid_->setTabKeyNavigation(false);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    for (int column = 0; column < kExpectedGridColumns; ++column)
        grid_->setColumnWidth(column, TwipsToPixels(kExpectedColumnWidths[column]));
    for (int row = 0; row < kExpectedRows; ++row)
        grid_->setRowHeight(row, TwipsToPixels(kExpectedRowHeight));

    const struct {
        QPushButton*& button;
        ExpectedControl role;
        void (ExpectedDosesWindow::*click)();
    } buttons[] = {
        {mainFormButton_, ExpectedControl::BackToMainWindow, &ExpectedDosesWindow::BackToMainWindow},
        {previousPageButton_, ExpectedControl::PreviousPage, &ExpectedDosesWindow::BackToResultsTable},
        {printButton_, ExpectedControl::PrintWindow, &ExpectedDosesWindow::PrintWindow},
        {endButton_, ExpectedControl::End, &ExpectedDosesWindow::EndProgram},
    };
    for (const auto& b : buttons) {
        b.button = ButtonOf(this, b.role);
        connect(b.button, &QPushButton::clicked, this, b.click);
    }
}

void ExpectedDosesWindow::FillGrid() {
    const std::vector<ExpectedGridRow> rows = ExpectedDoseGridTexts(session_.RunFit());
    grid_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < grid_->rowCount(); ++row) {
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
            grid_->setItem(row, column, cell);
        }
    }
    // Nothing looks chosen until the user moves in the grid.
    grid_->setCurrentItem(nullptr);
}

void ExpectedDosesWindow::showEvent(QShowEvent* event) {
    // Every showing reads the last Run, also after "Previous page" and a new Run.
    FillGrid();
    QWidget::showEvent(event);
}

void ExpectedDosesWindow::BackToMainWindow() {
    navigator_.Go(this, WindowKey::MainWindow);
}

void ExpectedDosesWindow::BackToResultsTable() {
    navigator_.Go(this, WindowKey::ResultsTable);
}

void ExpectedDosesWindow::PrintWindow() {
    PrintWindowImage(this, dialogs_, session_.DataFiles());
}

void ExpectedDosesWindow::EndProgram() {
    navigator_.EndProgram();
}

void ExpectedDosesWindow::closeEvent(QCloseEvent* event) {
    // Back to the main window; the grid is unloaded and made anew next time.
    event->accept();
    navigator_.Go(this, WindowKey::MainWindow);
    navigator_.Forget(this);
}
