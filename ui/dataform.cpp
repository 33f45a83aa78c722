#include "ui/dataform.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "ui/dataform_controls.h"
#include "ui/dialogs.h"
#include "ui/grid_keys.h"
#include "ui/navigator.h"
#include "ui/program_windows.h"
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
// Room for the control row and the fixed dose rows, plus 60 twips to spare. With ten fixed rows
// that is 11 * 375 + 60 = 4185, so an ordinary table fits without a scroll bar.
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

dataform::dataform(ProgramWindows& program, QWidget* parent)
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
    Label25 = MakeLabel(this, Control(TableControl::Summary),
                        Twips(kMargin, kMargin, kTableWidth, kSummaryHeight));
    Label25->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label25->setMargin(6);
    Label25->setFrameShape(QFrame::StyledPanel);
    // The lethal doses are read off here and copied into papers.
    Label25->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    SetColours(Label25, Qt::white, Qt::black);

    BuildTable();
    BuildButtons();
}

void dataform::BuildTable() {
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

    tableArea = new QScrollArea(this);
    tableArea->setObjectName(Control(TableControl::Rows).objectName);
    tableArea->setAccessibleName(Control(TableControl::Rows).accessibleName);
    tableArea->setGeometry(Twips(kMargin, kRowsTop, kTableWidth, kRowsHeight));
    tableArea->setFrameShape(QFrame::NoFrame);
    tableArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tableRows = new QWidget;
    tableRows->setObjectName("tableRows");

    Column<QLineEdit>* const boxes[] = {&Dose1,   &Text8,     &samplsize1, &deadno1, &Mortal1,
                                        &cormort, &txtProbit, &Text9,      &Text3,   &Text4};
    for (int row = 0; row < kResultsTableRows; ++row) {
        const int top = row * kRowPitch;
        Label1[row] = MakeLabel(tableRows, QString("Label1(%1)").arg(row),
                                row == 0 ? QString("C") : QString::number(row),
                                Twips(0, top, kRowLabelWidth, kRowHeight));
        Label1[row]->setAlignment(Qt::AlignCenter);
        for (std::size_t c = 0; c < std::size(kTableColumns); ++c) {
            const TableColumnName& column = kTableColumns[c];
            const ColumnPlace& place = PlaceOf(column.column);
            (*boxes[c])[row] = MakeResultBox(tableRows, TableBoxName(column.column, row),
                                             RowName(column.spokenName, row),
                                             Twips(place.left, top, place.width, kRowHeight));
        }
    }
    // The control has no log dose, probit or limits: grey boxes.
    for (QLineEdit* box : {Text8[0], txtProbit[0], Text9[0], Text3[0], Text4[0]})
        SetColours(box, kGrey, Qt::black);
    for (QLineEdit* box : {txtProbit[0], Text3[0], Text4[0]}) box->setEnabled(false);

    tableArea->setWidget(tableRows);
    ShowRowsUpTo(kResultsTableFixedRows);

    // The table is one step of the window's Tab order; the arrow keys move
    // within it. The scrolling area itself is no step.
    tableArea->setFocusPolicy(Qt::NoFocus);
    std::vector<std::vector<QWidget*>> cells;
    for (int row = 0; row < kResultsTableRows; ++row) {
        cells.emplace_back();
        for (Column<QLineEdit>* column : boxes) cells.back().push_back((*column)[row]);
    }
    new GridKeys(std::move(cells), this);
}

void dataform::BuildButtons() {
    constexpr int kCount = 6;
    constexpr int kGap = 144;
    constexpr int kWidth = (kTableWidth - (kCount - 1) * kGap) / kCount;
    using enum TableControl;
    const auto name = [](TableControl role) { return Control(role).objectName; };
    const auto caption = [](TableControl role) { return Control(role).caption; };
    MakeButtonRow<dataform>(
        this,
        {{Command4, name(Save), caption(Save),
          "Save results to output file (text file) for graphing using Excel or Sigmaplot.",
          &dataform::Command4_Click},
         {Command1, name(BackToMainWindow), caption(BackToMainWindow), "Go back to mainform",
          &dataform::Command1_Click},
         {Command5, name(ExpectedValues), caption(ExpectedValues), nullptr, &dataform::Command5_Click},
         {Command3, name(PrintWindow), caption(PrintWindow), "Print this form",
          &dataform::Command3_Click},
         {cmdTransform, name(Transformation), caption(Transformation), nullptr,
          &dataform::cmdTransform_Click},
         {Command2, name(Quit), caption(Quit), "Quit this program", &dataform::Command2_Click}},
        kMargin, kButtonsTop, kWidth, kButtonHeight, kGap);
}

// Shows rows 0 to lastRow inclusive and hides the rest; lastRow must stay below kResultsTableRows.
void dataform::ShowRowsUpTo(int lastRow) {
    for (int row = 0; row < kResultsTableRows; ++row) {
        const bool shown = row <= lastRow;
        Label1[row]->setVisible(shown);
        for (QLineEdit* box : {Dose1[row], Text8[row], samplsize1[row], deadno1[row], Mortal1[row],
                               cormort[row], txtProbit[row], Text9[row], Text3[row], Text4[row]}) {
            box->setVisible(shown);
        }
    }
    // The scrolling area does not resize its widget, so this size sets how far it scrolls. Row 10
    // as the last gives 4125 twips, which fits into 4185; row 14 gives 5625 and brings up the
    // scroll bar. The 360 twips taken off the width leave room for that bar.
    tableRows->resize(Twips(0, 0, kTableWidth - 360, (lastRow + 1) * kRowPitch).size());
}

void dataform::ShowTable(const ControlRowTexts& control) {
    const ResultsTableTexts texts = ResultsTableTextsOf(state_, control);
    Label25->setText(Q(texts.summary));
    // Every row is written, including those about to be hidden, so that no text of an earlier Run
    // remains in a box that a longer table shows again.
    for (int row = 0; row < kResultsTableRows; ++row) {
        const ResultsTableRow& r = texts.rows[row];
        Dose1[row]->setText(Q(r.dose));
        Text8[row]->setText(Q(r.logDose));
        samplsize1[row]->setText(Q(r.sampleSize));
        deadno1[row]->setText(Q(r.deadCount));
        Mortal1[row]->setText(Q(r.mortality));
        cormort[row]->setText(Q(r.correctedMortality));
        txtProbit[row]->setText(Q(r.probit));
        Text9[row]->setText(Q(r.expectedProbit));
        Text3[row]->setText(Q(r.probitLower));
        Text4[row]->setText(Q(r.probitUpper));
    }
    // Rows 1 to 10 always stand; a data file's further used doses follow below them.
    ShowRowsUpTo(std::max(texts.usedDoseCount, kResultsTableFixedRows));
    // The window is reused, so without this a new table would open at the place to which the last
    // one was scrolled.
    tableArea->verticalScrollBar()->setValue(0);
    Command1->setFocus();
}

void dataform::Command4_Click() {
    ShowSaveMessage(this, dialogs_,
                    SaveFromWindow(this, state_, dialogs_, clock_, &mainRun_.typedDescription));
}

void dataform::Command1_Click() {
    navigator_.Go(this, WindowKey::MainWindow);
}

void dataform::Command5_Click() {
    navigator_.Go(this, WindowKey::ExpectedDoses);
}

void dataform::Command3_Click() {
    PrintWindowImage(this, dialogs_, DataFileOf(state_));
}

void dataform::cmdTransform_Click() {
    navigator_.Go(this, WindowKey::Converters);
}

void dataform::Command2_Click() {
    navigator_.Go(this, WindowKey::ClosingNotice);
}

// Any close() on this window arrives here, whether from the close box or from code, so code that
// merely wants to leave the window must hide it instead.
void dataform::closeEvent(QCloseEvent* event) {
    // The only way out of this window that ends the program directly.
    event->accept();
    navigator_.EndProgram();
}
