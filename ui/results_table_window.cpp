#include "ui/results_table_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "ui/dialogs.h"
#include "ui/grid_keys.h"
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

    rowsArea_ = new QScrollArea(this);
    rowsArea_->setObjectName(Control(TableControl::Rows).objectName);
    rowsArea_->setAccessibleName(Control(TableControl::Rows).accessibleName);
    rowsArea_->setGeometry(Twips(kMargin, kRowsTop, kTableWidth, kRowsHeight));
    rowsArea_->setFrameShape(QFrame::NoFrame);
    rowsArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rowsWidget_ = new QWidget;
    rowsWidget_->setObjectName("tableRows");

    Column<QLineEdit>* const boxes[] = {&doseBoxes_,        &logDoseBoxes_,
                                        &sampleSizeBoxes_,  &deadCountBoxes_,
                                        &mortalityBoxes_,   &correctedMortalityBoxes_,
                                        &probitBoxes_,      &expectedProbitBoxes_,
                                        &probitLowerBoxes_, &probitUpperBoxes_};
    for (int row = 0; row < kResultsTableRows; ++row) {
        const int top = row * kRowPitch;
        rowLabels_[row] = MakeLabel(rowsWidget_, QString("Label1(%1)").arg(row),
                                    row == 0 ? QString("C") : QString::number(row),
                                    Twips(0, top, kRowLabelWidth, kRowHeight));
        rowLabels_[row]->setAlignment(Qt::AlignCenter);
        for (std::size_t c = 0; c < std::size(kTableColumns); ++c) {
            const TableColumnName& column = kTableColumns[c];
            const ColumnPlace& place = PlaceOf(column.column);
            (*boxes[c])[row] = MakeResultBox(rowsWidget_, TableBoxName(column.column, row),
                                             RowName(column.spokenName, row),
                                             Twips(place.left, top, place.width, kRowHeight));
        }
    }
    // The control has no log dose, probit or limits: grey boxes.
    for (QLineEdit* box : {logDoseBoxes_[0], probitBoxes_[0], expectedProbitBoxes_[0],
                           probitLowerBoxes_[0], probitUpperBoxes_[0]})
        SetColours(box, kGrey, Qt::black);
    for (QLineEdit* box : {probitBoxes_[0], probitLowerBoxes_[0], probitUpperBoxes_[0]})
        box->setEnabled(false);

    rowsArea_->setWidget(rowsWidget_);
    ShowRowsUpTo(kResultsTableFixedRows);

    // The table is one step of the window's Tab order; the arrow keys move
    // within it. The scrolling area itself is no step.
    rowsArea_->setFocusPolicy(Qt::NoFocus);
    std::vector<std::vector<QWidget*>> cells;
    for (int row = 0; row < kResultsTableRows; ++row) {
        cells.emplace_back();
        for (Column<QLineEdit>* column : boxes) cells.back().push_back((*column)[row]);
    }
    new GridKeys(std::move(cells), this);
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

void ResultsTableWindow::ShowRowsUpTo(int lastRow) {
    for (int row = 0; row < kResultsTableRows; ++row) {
        const bool shown = row <= lastRow;
        rowLabels_[row]->setVisible(shown);
        for (QLineEdit* box :
             {doseBoxes_[row], logDoseBoxes_[row], sampleSizeBoxes_[row], deadCountBoxes_[row],
              mortalityBoxes_[row], correctedMortalityBoxes_[row], probitBoxes_[row],
              expectedProbitBoxes_[row], probitLowerBoxes_[row], probitUpperBoxes_[row]}) {
            box->setVisible(shown);
        }
    }
    rowsWidget_->resize(Twips(0, 0, kTableWidth - 360, (lastRow + 1) * kRowPitch).size());
}

void ResultsTableWindow::ShowTable(const ControlRowTexts& control) {
    const ResultsTableTexts texts = ResultsTableTextsOf(state_, control);
    summary_->setText(Q(texts.summary));
    for (int row = 0; row < kResultsTableRows; ++row) {
        const ResultsTableRow& r = texts.rows[row];
        doseBoxes_[row]->setText(Q(r.dose));
        logDoseBoxes_[row]->setText(Q(r.logDose));
        sampleSizeBoxes_[row]->setText(Q(r.sampleSize));
        deadCountBoxes_[row]->setText(Q(r.deadCount));
        mortalityBoxes_[row]->setText(Q(r.mortality));
        correctedMortalityBoxes_[row]->setText(Q(r.correctedMortality));
        probitBoxes_[row]->setText(Q(r.probit));
        expectedProbitBoxes_[row]->setText(Q(r.expectedProbit));
        probitLowerBoxes_[row]->setText(Q(r.probitLower));
        probitUpperBoxes_[row]->setText(Q(r.probitUpper));
    }
    // Rows 1 to 10 always stand; a data file's further used doses follow below them.
    ShowRowsUpTo(std::max(texts.usedDoseCount, kResultsTableFixedRows));
    rowsArea_->verticalScrollBar()->setValue(0);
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
