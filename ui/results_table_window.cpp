#include "ui/results_table_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "ui/box_table.h"
#include "ui/dialogs.h"
#include "ui/navigator.h"
#include "ui/program_windows.h"
#include "ui/results_table_controls.h"
#include "ui/save_from_window.h"
#include "ui/window_layout.h"
#include "ui/window_printer.h"

ResultsTableWindow::ResultsTableWindow(ProgramWindows& program, QWidget* parent)
    : QWidget(parent),
      session_(program.session),
      dialogs_(program.dialogs),
      navigator_(program.navigator),
      clock_(program.clock) {
    SetUpFixedWindow(this, WindowKey::ResultsTable, "Table of Result", Twips(kTableWindowSize).size());
    SetFont(this, "Arial", 9, false);

    // Read out by the summary it shows; what it is goes into the description.
    summary_ = LabelOf(this, TableControl::Summary);
    summary_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    summary_->setMargin(6);
    summary_->setFrameShape(QFrame::StyledPanel);
    // The lethal doses are read off here and copied into papers.
    summary_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    SetColours(summary_, Qt::white, Qt::black);

    BuildTable();
    BuildButtons();
}

void ResultsTableWindow::BuildTable() {
    for (const TableColumnName& column : kTableColumns) {
        QLabel* heading = MakeLabel(this, column.headingName, column.heading,
                                    Twips(kTableMargin + column.left, kTableColumnHeadingTop,
                                          column.width, kTableHeadingHeight));
        heading->setAlignment(Qt::AlignCenter);
        SetFont(heading, "Arial", 9, true);
    }
    QLabel* limits = LabelOf(this, TableControl::LimitsHeading);
    limits->setAlignment(Qt::AlignCenter);
    SetFont(limits, "Arial", 9, true);

    // The rows: the control's label and then the used doses' numbers,
    // scrolling past the tenth when a data file has more used doses.
    BoxLayout layout;
    const int firstBox = kTableColumns[0].left;
    for (const TableColumnName& column : kTableColumns)
        layout.columns.push_back({TwipsToPixels(column.left - firstBox), TwipsToPixels(column.width)});
    layout.rowPitch = TwipsToPixels(kTableRowPitch);
    layout.boxHeight = TwipsToPixels(kTableBoxHeight);
    layout.headingWidth = TwipsToPixels(firstBox);
    layout.headingTextWidth = TwipsToPixels(kRowHeadingWidth);
    rowsModel_ = new BoxTableModel(kResultsTableRows, kResultsTableColumns, false, this);
    QStringList headings{"C"};
    for (int row = 1; row < kResultsTableRows; ++row) headings << QString::number(row);
    rowsModel_->SetRowHeadings(headings);
    for (int row = 0; row < kResultsTableRows; ++row) {
        for (const TableColumnName& column : kTableColumns)
            rowsModel_->SetSpokenName(row, static_cast<int>(column.column),
                                      RowName(column.spokenName, row));
    }
    // The control has no log dose, probit or limits: grey boxes.
    using enum TableColumn;
    for (TableColumn grey : {LogDose, Probit, ExpectedProbit, ProbitLower, ProbitUpper})
        rowsModel_->SetColours(0, static_cast<int>(grey), kGrey, Qt::black);
    for (TableColumn disabled : {Probit, ProbitLower, ProbitUpper})
        rowsModel_->SetCellEnabled(0, static_cast<int>(disabled), false);

    // The table is one step of the window's Tab order; the arrow keys move within it.
    rows_ = new BoxTableView(rowsModel_, layout, false, this);
    rows_->setObjectName(Control(TableControl::Rows).objectName);
    rows_->setAccessibleName(Control(TableControl::Rows).accessibleName);
    rows_->setGeometry(Twips(PlaceOf(TableControl::Rows)));
    rows_->ShowRowsUpTo(kResultsTableFixedRows);
}

void ResultsTableWindow::BuildButtons() {
    using enum TableControl;
    const struct {
        QPushButton*& button;
        TableControl role;
        const char* tooltip;
        void (ResultsTableWindow::*click)();
    } buttons[] = {
        {saveButton_, Save,
         "Save results to output file (text file) for graphing using Excel or Sigmaplot.",
         &ResultsTableWindow::SaveOutput},
        {mainFormButton_, BackToMainWindow, "Go back to mainform",
         &ResultsTableWindow::BackToMainWindow},
        {expectedValuesButton_, ExpectedValues, nullptr, &ResultsTableWindow::ShowExpectedValues},
        {printButton_, PrintWindow, "Print this form", &ResultsTableWindow::PrintWindow},
        {transformationButton_, Transformation, nullptr, &ResultsTableWindow::ShowConverters},
        {quitButton_, Quit, "Quit this program", &ResultsTableWindow::Quit},
    };
    for (const auto& b : buttons) {
        b.button = ButtonOf(this, b.role);
        if (b.tooltip) b.button->setToolTip(b.tooltip);
        connect(b.button, &QPushButton::clicked, this, b.click);
    }
}

void ResultsTableWindow::ShowTable(const ControlRowTexts& control) {
    const ResultsTableTexts texts = ResultsTableTextsOf(session_.RunFit(), control);
    summary_->setText(Q(texts.summary));
    for (int row = 0; row < kResultsTableRows; ++row) {
        const std::array<std::string, kResultsTableColumns> cells = ResultsTableCells(texts.rows[row]);
        for (int column = 0; column < kResultsTableColumns; ++column)
            rowsModel_->SetText(row, column, Q(cells[static_cast<std::size_t>(column)]));
    }
    // Rows 1 to 10 always stand; a data file's further used doses follow below them.
    rows_->ShowRowsUpTo(std::max(texts.usedDoseCount, kResultsTableFixedRows));
    rows_->scrollToTop();
    mainFormButton_->setFocus();
}

void ResultsTableWindow::SaveOutput() {
    ShowSaveMessage(this, dialogs_, SaveFromWindow(this, session_, dialogs_, clock_));
}

void ResultsTableWindow::BackToMainWindow() {
    navigator_.Go(this, WindowKey::MainWindow);
}

void ResultsTableWindow::ShowExpectedValues() {
    navigator_.Go(this, WindowKey::ExpectedDoses);
}

void ResultsTableWindow::PrintWindow() {
    PrintWindowImage(this, dialogs_, session_.DataFiles());
}

void ResultsTableWindow::ShowConverters() {
    navigator_.Go(this, WindowKey::Converters);
}

void ResultsTableWindow::Quit() {
    navigator_.Go(this, WindowKey::ClosingNotice);
}

void ResultsTableWindow::closeEvent(QCloseEvent* event) {
    // The only way out of this window that ends the program directly.
    event->accept();
    navigator_.EndProgram();
}
