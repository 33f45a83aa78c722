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

namespace {

// Layout in twips: the summary on top, the headings, the rows (scrolling past
// the tenth when a data file has more used doses) and the buttons below.
constexpr int kMargin = 180;
constexpr int kTableWidth = 15840;
constexpr int kRowPitch = 375;
constexpr int kRowHeight = 345;
constexpr int kSummaryHeight = 2940;
constexpr int kHeadingTop = kMargin + kSummaryHeight + 180;
constexpr int kRowsTop = kHeadingTop + 600;
constexpr int kRowsHeight = (kResultsTableFixedRows + 1) * kRowPitch + 60;
constexpr int kButtonsTop = kRowsTop + kRowsHeight + 180;
constexpr int kButtonHeight = 480;
constexpr int kRowLabelWidth = 450;

// The place of each column of kTableColumns inside the rows, left to right.
struct ColumnPlace {
    int left;
    int width;
};
constexpr ColumnPlace kColumnPlaces[] = {
    {510, 1680},  {2250, 2160}, {4470, 1020},  {5550, 1020},  {6630, 1140},
    {7830, 1140}, {9030, 1260}, {10350, 1620}, {12030, 1560}, {13650, 1560},
};
static_assert(std::size(kColumnPlaces) == std::size(kTableColumns));
constexpr const ColumnPlace& PlaceOf(TableColumn column) {
    return kColumnPlaces[static_cast<std::size_t>(column)];
}

}  // namespace

ResultsTableWindow::ResultsTableWindow(ProgramWindows& program, QWidget* parent)
    : QWidget(parent),
      state_(program.state),
      dialogs_(program.dialogs),
      navigator_(program.navigator),
      clock_(program.clock),
      mainRun_(program.mainRun) {
    setObjectName(ObjectNameOf(WindowKey::ResultsTable));
    setWindowTitle("Table of Result");
    setAccessibleName("Table of Result");
    // A fixed border with a close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    SetFont(this, "Arial", 9, false);
    setFixedSize(Twips(0, 0, kTableWidth + 2 * kMargin, kButtonsTop + kButtonHeight + kMargin).size());

    // Read out by the summary it shows; what it is goes into the description.
    summary_ = MakeLabel(this, Control(TableControl::Summary),
                         Twips(kMargin, kMargin, kTableWidth, kSummaryHeight));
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
        const ColumnPlace& place = PlaceOf(column.column);
        QLabel* heading = MakeLabel(this, column.headingName, column.heading,
                                    Twips(kMargin + place.left, kHeadingTop + 300, place.width, 270));
        heading->setAlignment(Qt::AlignCenter);
        SetFont(heading, "Arial", 9, true);
    }
    const ColumnPlace& lower = PlaceOf(TableColumn::ProbitLower);
    const ColumnPlace& upper = PlaceOf(TableColumn::ProbitUpper);
    QLabel* limits =
        MakeLabel(this, Control(TableControl::LimitsHeading),
                  Twips(kMargin + lower.left, kHeadingTop, upper.left + upper.width - lower.left, 270));
    limits->setAlignment(Qt::AlignCenter);
    SetFont(limits, "Arial", 9, true);

    // The rows: the control's label and then the used doses' numbers,
    // scrolling past the tenth when a data file has more used doses.
    BoxLayout layout;
    const int firstBox = kColumnPlaces[0].left;
    for (const ColumnPlace& place : kColumnPlaces)
        layout.columns.push_back({TwipsToPixels(place.left - firstBox), TwipsToPixels(place.width)});
    layout.rowPitch = TwipsToPixels(kRowPitch);
    layout.boxHeight = TwipsToPixels(kRowHeight);
    layout.headingWidth = TwipsToPixels(firstBox);
    layout.headingTextWidth = TwipsToPixels(kRowLabelWidth);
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
    rows_->setGeometry(Twips(kMargin, kRowsTop, kTableWidth, kRowsHeight));
    rows_->ShowRowsUpTo(kResultsTableFixedRows);
}

void ResultsTableWindow::BuildButtons() {
    constexpr int kCount = 6;
    constexpr int kGap = 144;
    constexpr int kWidth = (kTableWidth - (kCount - 1) * kGap) / kCount;
    using enum TableControl;
    const auto name = [](TableControl role) { return Control(role).objectName; };
    const auto caption = [](TableControl role) { return Control(role).caption; };
    MakeButtonRow<ResultsTableWindow>(
        this,
        {{saveButton_, name(Save), caption(Save),
          "Save results to output file (text file) for graphing using Excel or Sigmaplot.",
          &ResultsTableWindow::SaveOutput},
         {mainFormButton_, name(BackToMainWindow), caption(BackToMainWindow), "Go back to mainform",
          &ResultsTableWindow::BackToMainWindow},
         {expectedValuesButton_, name(ExpectedValues), caption(ExpectedValues), nullptr,
          &ResultsTableWindow::ShowExpectedValues},
         {printButton_, name(PrintWindow), caption(PrintWindow), "Print this form",
          &ResultsTableWindow::PrintWindow},
         {transformationButton_, name(Transformation), caption(Transformation), nullptr,
          &ResultsTableWindow::ShowConverters},
         {quitButton_, name(Quit), caption(Quit), "Quit this program", &ResultsTableWindow::Quit}},
        kMargin, kButtonsTop, kWidth, kButtonHeight, kGap);
}

void ResultsTableWindow::ShowTable(const ControlRowTexts& control) {
    const ResultsTableTexts texts = ResultsTableTextsOf(state_, control);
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
    ShowSaveMessage(this, dialogs_,
                    SaveFromWindow(this, state_, dialogs_, clock_, &mainRun_.typedDescription));
}

void ResultsTableWindow::BackToMainWindow() {
    navigator_.Go(this, WindowKey::MainWindow);
}

void ResultsTableWindow::ShowExpectedValues() {
    navigator_.Go(this, WindowKey::ExpectedDoses);
}

void ResultsTableWindow::PrintWindow() {
    PrintWindowImage(this, dialogs_, DataFileOf(state_));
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
