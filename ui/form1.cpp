#include "ui/form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

#include "core/analysis_state.h"
#include "core/number_text.h"
#include "output/save_operation.h"
#include "ui/chart_widget.h"
#include "ui/dialogs.h"
#include "ui/group_frame.h"
#include "ui/navigator.h"
#include "ui/program_windows.h"
#include "ui/save_from_window.h"
#include "ui/window_layout.h"

namespace {

// The number-of-doses box when disabled: its own colours, paler.
const QColor kPaleYellow(255, 255, 190);
const QColor kGreyBlue(120, 120, 210);

// The example dataset the grid holds at start-up: doses with n tested and r dead.
const char* const kExampleGrid[6][3] = {{"0", "49", "0"},    {"2.6", "50", "6"},  {"3.8", "48", "16"},
                                        {"5.1", "46", "24"}, {"7.7", "49", "42"}, {"10.2", "50", "44"}};

using enum MainControl;

// The frame belongs to its parent widget, and the controls made inside it are placed from the
// frame's own corner, not the window's.
QGroupBox* MakeFrame(QWidget* parent, const MainControlName& control, const QRect& geometry) {
    auto* frame = new GroupFrame(control.caption, parent);
    frame->setObjectName(control.objectName);
    frame->setGeometry(geometry);
    return frame;
}

}  // namespace

Form1::Form1(ProgramWindows& program, QWidget* parent)
    : QWidget(parent),
      state_(program.state),
      dialogs_(program.dialogs),
      navigator_(program.navigator),
      random_(program.random),
      clock_(program.clock),
      charts_(program.charts),
      mainRun_(program.mainRun) {
    setObjectName(ObjectNameOf(WindowKey::MainWindow));
    setWindowTitle("Probit Analysis");
    setAccessibleName("Probit Analysis");
    SetFont(this, "Arial", 9, false);
    setFixedSize(Twips(0, 0, 17535, 10620).size());

    BuildDataFrame();
    BuildChartFrame();
    BuildButtonFrame();
    BuildTeachingControls();
    SetTabOrder();
    BuildShortcuts();
    Form_Load();
}

void Form1::BuildDataFrame() {
    Frame3 = MakeFrame(this, Control(DataFrame), Twips(120, 120, 6360, 10380));

    Label3 = MakeLabel(Frame3, Control(DoseCountLabel), Twips(120, 390, 4500, 330));
    txtN0 = MakeBox(Frame3, Control(DoseCount), Twips(4680, 330, 960, 420));
    // Set before textChanged is connected at the end of this function; txtN0_Change would
    // otherwise run now and reach for labels and a chart that are not made yet.
    txtN0->setText("6");
    txtN0->setToolTip("Enter the number of dose here (including the zero conc.)");
    SetColours(txtN0, kYellow, kBlue);
    {
        // Disabled once a file is read through "File": recognisably the same box, faded.
        QPalette faded = txtN0->palette();
        // Only the Disabled colour group changes, so the box fades and recovers by itself whenever
        // ApplyButtons disables or enables it.
        faded.setColor(QPalette::Disabled, QPalette::Base, kPaleYellow);
        faded.setColor(QPalette::Disabled, QPalette::Window, kPaleYellow);
        faded.setColor(QPalette::Disabled, QPalette::Text, kGreyBlue);
        faded.setColor(QPalette::Disabled, QPalette::WindowText, kGreyBlue);
        txtN0->setPalette(faded);
    }
    SetFont(txtN0, "Arial", 12, true);
    txtN0->installEventFilter(this);

    Label22 = MakeLabel(Frame3, Control(DoseCountPrompt), Twips(120, 840, 6120, 600));
    Label22->setWordWrap(true);
    SetColours(Label22, kYellow, kBlue);

    lblDose = MakeLabel(Frame3, Control(DoseHeading), Twips(600, 1500, 1800, 270));
    lblN = MakeLabel(Frame3, Control(SampleSizeHeading), Twips(2520, 1500, 1350, 270));
    lblN->setToolTip("Number of insects used");
    lblDead = MakeLabel(Frame3, Control(DeadCountHeading), Twips(3990, 1500, 1350, 270));
    lblDead->setToolTip("Number of death");
    for (QLabel* head : {lblDose, lblN, lblDead}) {
        head->setAlignment(Qt::AlignCenter);
        SetFont(head, "Arial", 9, true);
    }

    // The grid's columns, with their place in the frame.
    const struct {
        // A reference, so that the loop below fills the member arrays themselves; with a copy,
        // txtDose, txtSampsize and txtDeadno would stay unset.
        std::array<QLineEdit*, kGridRowCount>& boxes;
        int left;
        int width;
    } columns[] = {{txtDose, 600, 1800}, {txtSampsize, 2520, 1350}, {txtDeadno, 3990, 1350}};
    for (int row = 0; row < kGridRowCount; ++row) {
        // Rows stand 375 twips apart. Row 6 starts at 1800 + 6 * 375 = 4050 and ends at 4395; row
        // 7 would start at 4425, just where the quotation is placed. Rows 0 to 6 can therefore
        // show together with the quotation, later ones cannot.
        const int top = 1800 + 375 * row;
        // One index picks from columns, kGridColumns and kExampleGrid alike, so all three must
        // keep the order dose, number tested, number dead. Row 3, for instance, receives 5.1, 46
        // and 24.
        for (int column = 0; column < 3; ++column) {
            const GridColumnName& name = kGridColumns[column];
            QLineEdit* box = columns[column].boxes[row] =
                MakeBox(Frame3, GridBoxName(name.value, row), RowName(name.spokenName, row),
                        Twips(columns[column].left, top, columns[column].width, 345));
            if (row == 0) SetColours(box, kBlue, kYellow);
            // The example has six rows; the test keeps the index inside it and leaves later boxes
            // empty. The text goes in before the connections below, because Grid_Change would hide
            // a chart that BuildChartFrame has yet to make.
            if (row < 6) box->setText(kExampleGrid[row][column]);
            // textChanged fires for setText as well as for typing, which is why Grid_Change checks
            // writingGrid_. textEdited fires for the user's typing only, so Data_EditedByHand does
            // not react when the program fills a box.
            connect(box, &QLineEdit::textChanged, this, &Form1::Grid_Change);
            connect(box, &QLineEdit::textEdited, this, &Form1::Data_EditedByHand);
            connect(box, &QLineEdit::returnPressed, this, &Form1::Grid_Enter);
        }
    }
    Label4 = MakeLabel(Frame3, Control(ControlRowLabel), Twips(5430, 1800, 870, 345));

    // The quotation shares the place of the grid's last rows and shows only
    // while those rows are not needed.
    lblQuote = MakeLabel(Frame3, Control(GridQuotation), Twips(120, 4425, 6120, 1470));
    lblQuote->setWordWrap(true);
    lblQuote->setAlignment(Qt::AlignCenter);
    SetColours(lblQuote, kYellow, kDarkRed);
    SetFont(lblQuote, "Times New Roman", 15.75, true);

    struct LethalDoseRow {
        // References to the member pointers: the loop assigns through them, so each new widget
        // ends up in its own member, such as lblLD10 or txtLD10.
        QLabel*& label;
        QLabel*& subscript;
        QLineEdit*& box;
        MainControl labelRole;
        MainControl subscriptRole;
        MainControl boxRole;
        int top;
    };
    const LethalDoseRow rows[] = {
        {lblLD10, lblLD10sub, txtLD10, LD10Label, LD10Level, LD10, 6000},
        {lblLD50, lblLD50sub, Text6, LD50Label, LD50Level, LD50, 6420},
        {lblLD90, lblLD90sub, Text7, LD90Label, LD90Level, LD90, 6840},
    };
    for (const LethalDoseRow& row : rows) {
        row.label = MakeLabel(Frame3, Control(row.labelRole), Twips(600, row.top, 330, 360));
        SetFont(row.label, "Arial", 10, true);
        row.subscript =
            MakeLabel(Frame3, Control(row.subscriptRole), Twips(930, row.top + 120, 330, 255));
        SetFont(row.subscript, "Arial", 7, true);
        row.box = MakeResultBox(Frame3, Control(row.boxRole), Twips(1320, row.top, 2550, 360));
    }

    Command10 = MakeButton(Frame3, Control(ReadDataFile), Twips(120, 7350, 1650, 450));
    Command10->setToolTip("Input data from a file");
    Command12 = MakeButton(Frame3, Control(UseTheseData), Twips(1890, 7350, 2250, 450));
    Command2 = MakeButton(Frame3, Control(Run), Twips(4260, 7350, 1980, 450));
    Command2->setToolTip("Run probit analysis");
    SetFont(Command2, "Arial", 10, true);

    Label24 = MakeLabel(Frame3, Control(Messages), Twips(120, 7920, 6120, 2340));
    Label24->setWordWrap(true);
    Label24->setAlignment(Qt::AlignCenter);
    SetColours(Label24, kDarkBlue, kYellow);
    SetFont(Label24, "Times New Roman", 18, true);

    connect(txtN0, &QLineEdit::textChanged, this, &Form1::txtN0_Change);
    connect(txtN0, &QLineEdit::textEdited, this, &Form1::Data_EditedByHand);
    connect(txtN0, &QLineEdit::returnPressed, this, &Form1::txtN0_Enter);
    connect(Command12, &QPushButton::clicked, this, &Form1::Command12_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command10, &QPushButton::clicked, this, &Form1::Command10_Click);
}

void Form1::BuildChartFrame() {
    fraGraph = MakeFrame(this, Control(ChartFrame), Twips(6600, 120, 10815, 7575));

    Label13 = MakeLabel(fraGraph, Control(GreetingLabel), Twips(120, 240, 10455, 840));
    Label13->setAlignment(Qt::AlignCenter);
    QPalette greeting = Label13->palette();
    greeting.setColor(QPalette::WindowText, kGreen);
    Label13->setPalette(greeting);

    Label14 = MakeLabel(fraGraph, Control(Instructions), Twips(120, 1140, 10455, 6180));
    Label14->setWordWrap(true);
    Label14->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label14->setMargin(8);
    SetColours(Label14, kBlue, kYellow);
    SetFont(Label14, "Times New Roman", 15.75, false);

    ImageBehappy = MakeLabel(fraGraph, Control(StartUpPicture), Twips(120, 1140, 10455, 6180));

    // Made last, so that the chart lies above the labels of the chart area.
    Chart1 = new ChartWidget(dialogs_, fraGraph);
    Chart1->SetDataFiles([this] { return DataFileOf(state_); });
    Chart1->setObjectName(Control(Chart).objectName);
    Chart1->setAccessibleName(Control(Chart).accessibleName);
    Chart1->setGeometry(Twips(120, 240, 10455, 7200));
    connect(Chart1, &ChartWidget::clicked, this, &Form1::Chart1_Click);
}

void Form1::BuildButtonFrame() {
    fraButtons = MakeFrame(this, Control(ButtonFrame), Twips(6600, 7800, 10815, 2700));

    Command3 = MakeButton(fraButtons, Control(MortalityDoseChart), Twips(120, 150, 1680, 420));
    Command3->setToolTip("Plot in percent mortality (x-axis in common scale)");
    Command5 = MakeButton(fraButtons, Control(ProbitDoseChart), Twips(1890, 150, 1500, 420));
    Command5->setToolTip("Probit plot (x-axis in log scale)");
    cmdPMcurve = MakeButton(fraButtons, Control(ProbitMortalityChart), Twips(3480, 150, 1500, 420));
    Command6 = MakeButton(fraButtons, Control(LargeGraph), Twips(5070, 150, 480, 420));
    Command6->setToolTip("View large graph");
    Command7 = MakeButton(fraButtons, Control(PrintWindow), Twips(5640, 150, 480, 420));
    Command7->setToolTip("Print this page");
    Command4 = MakeButton(fraButtons, Control(TableOfResults), Twips(6210, 150, 1050, 420));
    Command4->setToolTip("View table");

    MakeLabel(fraButtons, Control(InterceptLabel), Twips(120, 690, 390, 360));
    Text4 = MakeResultBox(fraButtons, Control(Intercept), Twips(540, 690, 1875, 360));
    MakeLabel(fraButtons, Control(SlopeLabel), Twips(2535, 690, 390, 360));
    Text5 = MakeResultBox(fraButtons, Control(Slope), Twips(2955, 690, 1875, 360));
    MakeLabel(fraButtons, Control(DegreesOfFreedomLabel), Twips(4950, 690, 450, 360));
    Text9 = MakeResultBox(fraButtons, Control(DegreesOfFreedom), Twips(5430, 690, 600, 360));
    cmdCompare =
        MakeButton(fraButtons, Control(MainControl::CompareStrains), Twips(6150, 660, 1200, 420));
    cmdCompare->setToolTip("Compare the probit lines of several bioassays");
    Image2 = MakeLabel(fraButtons, Control(ChiSquareLabel), Twips(120, 1140, 450, 360));
    Text8 = MakeResultBox(fraButtons, Control(ChiSquare), Twips(600, 1140, 1875, 360));
    MakeLabel(fraButtons, Control(HeterogeneityLabel), Twips(2595, 1140, 2100, 360));
    Text1 = MakeResultBox(fraButtons, Control(HeterogeneityFactor), Twips(4725, 1140, 1875, 360));
    Text2 = MakeResultBox(fraButtons, Control(GWarning), Twips(120, 1590, 3750, 360));
    SetFont(Text2, "Arial", 10, true);
    SetColours(Text2, kYellow, kBlue);

    cmdSave = MakeButton(fraButtons, Control(SaveOutputFiles), Twips(120, 2100, 1500, 420));
    txtOutputFile = MakeResultBox(fraButtons, Control(OutputFile), Twips(1710, 2130, 5640, 360));

    Command8 = MakeButton(fraButtons, Control(HowTo), Twips(7500, 150, 900, 420));
    Command11 = MakeButton(fraButtons, Control(References), Twips(8460, 150, 1320, 420));
    Command1 = MakeButton(fraButtons, Control(Quit), Twips(9840, 150, 795, 420));
    Command9 = MakeButton(fraButtons, Control(Quiz), Twips(7500, 690, 600, 600));
    Command9->setToolTip("Quiz");
    cmdCreateStudentData = MakeButton(fraButtons, Control(StudentData), Twips(8190, 690, 600, 600));
    QPalette red = cmdCreateStudentData->palette();
    red.setColor(QPalette::Button, kRed);
    cmdCreateStudentData->setPalette(red);

    // Bootstrap analyses are not part of this program: both buttons stay disabled.
    // They sit beside the g warning; the corner below the quiz holds the sample roster.
    cmdBootstrap = MakeButton(fraButtons, Control(BootstrapRegression), Twips(3990, 1575, 1380, 390));
    cmdBootstrap->setEnabled(false);
    cmdBT = MakeButton(fraButtons, Control(BootstrapProbit), Twips(5430, 1575, 1920, 390));
    cmdBT->setToolTip("Transform bootstrap mortality to probit");
    cmdBT->setEnabled(false);

    connect(cmdSave, &QPushButton::clicked, this, &Form1::cmdSave_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(cmdCompare, &QPushButton::clicked, this, &Form1::cmdCompare_Click);
    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
    connect(cmdPMcurve, &QPushButton::clicked, this, &Form1::cmdPMcurve_Click);
    connect(Command6, &QPushButton::clicked, this, &Form1::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &Form1::Command7_Click);
}

void Form1::SetTabOrder() {
    // Down the data frame row by row, then the buttons and results below the chart.
    std::vector<QWidget*> order = {txtN0};
    for (int row = 0; row < kGridRowCount; ++row) {
        order.insert(order.end(), {txtDose[row], txtSampsize[row], txtDeadno[row]});
    }
    order.insert(order.end(), {txtLD10,       Text6,      Text7,
                               Command10,     Command12,  Command2,
                               Chart1,        Command3,   Command5,
                               cmdPMcurve,    Command6,   Command7,
                               Command4,      Text4,      Text5,
                               Text9,         cmdCompare, Text8,
                               Text1,         Text2,      cmdSave,
                               txtOutputFile, Command8,   Command11,
                               Command1,      Command9,   cmdCreateStudentData,
                               cmdBootstrap,  cmdBT});
    order.push_back(List1);
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void Form1::BuildShortcuts() {
    // The desktop's keys to open, save, print and quit. Each presses its button
    // only while the button can be pressed, so a key never does what the
    // window does not offer at that moment.
    const struct {
        const char* keys;
        QPushButton* button;
    } shortcuts[] = {
        {"Ctrl+O", Command10}, {"Ctrl+S", cmdSave}, {"Ctrl+P", Command7}, {"Ctrl+Q", Command1}};
    for (const auto& shortcut : shortcuts) {
        auto* keys = new QShortcut(QKeySequence(shortcut.keys), this);
        QPushButton* button = shortcut.button;
        connect(keys, &QShortcut::activated, button, [button] {
            if (button->isEnabled() && button->isVisible()) button->click();
        });
    }
}

void Form1::Form_Load() {
    ApplyButtons();
    SetShown({lblN, Label4, Label14, Label13, Command12, Chart1, Text2}, false);
    SetShown({lblLD10, lblLD10sub, txtLD10, lblLD50, lblLD50sub, Text6, lblLD90, lblLD90sub, Text7},
             false);
    Label22->show();
    // The large message box shows once it has something to say.
    Label24->hide();
    // Hiding leaves the texts in the boxes, so the example rows appear without being filled again
    // when Enter in txtN0 shows the grid.
    HideGrid();
    Label14->setText(Q(InstructionText()));
    Teaching_Load();
    // The number of doses is the first thing to type.
    txtN0->setFocus();
}

void Form1::ApplyButtons() {
    Command2->setEnabled(buttons_.run);
    Command3->setEnabled(buttons_.mortalityDose);
    Command5->setEnabled(buttons_.probitDose);
    Command6->setEnabled(buttons_.largeGraph);
    Command4->setEnabled(buttons_.table);
    cmdSave->setEnabled(buttons_.save);
    Command10->setEnabled(buttons_.file);
    txtN0->setEnabled(buttons_.doseCountBox);
    // Save stays enabled from a completed Run until the data are edited or
    // another file is read: just as long as the results shown are the data's.
    mainRun_.current = state_.runCompleted && buttons_.save;
    // Data edited since their output was saved are no longer the data the
    // description was given for.
    if (!mainRun_.current) mainRun_.typedDescription.clear();
}

// Withdraws the figures of an earlier Run, so that they do not stand beside changed data. The
// labels stay, and txtOutputFile keeps its text because it names a saved file, not a result.
void Form1::ClearResultBoxes() {
    for (QLineEdit* box : {Text4, Text5, Text6, Text7, Text8, Text9, Text1, txtLD10}) box->clear();
    Text2->hide();
}

// The flag and the widget change together, so that chartSurface_ does not report a chart that is
// hidden. Since this also rewrites Label14, a caller with its own message for that label must set
// it afterwards.
void Form1::HideChart() {
    chartSurface_.visible = false;
    Chart1->hide();
    // The area underneath says again what to do, no longer how a Run stopped.
    Label14->setText(Q(InstructionText()));
}

bool Form1::FileDataLoaded() const {
    return state_.dataFromFile;
}

// The choice depends on state_, so this must be called again after the data source changes, as
// Data_EditedByHand does.
void Form1::ShowDoseCountPrompt() {
    Label22->setText(FileDataLoaded() ? filePrompt_ : QString(kDoseCountPrompt));
}

void Form1::HideGrid() {
    for (int row = 0; row < kGridRowCount; ++row) {
        for (QLineEdit* box : {txtDose[row], txtSampsize[row], txtDeadno[row]}) box->hide();
    }
}

void Form1::ShowLethalDoseBoxes() {
    SetShown({lblLD10, lblLD10sub, txtLD10, lblLD50, lblLD50sub, Text6, lblLD90, lblLD90sub, Text7},
             true);
}

void Form1::ShowInLabel24(const QString& text) {
    Label24->setText(text);
    Label24->show();
}

// Entry i is grid row i, hidden rows included, so leftover texts of rows not in use come along
// too. That is why the callers pass the text of txtN0 beside the grid.
std::vector<GridRowTexts> Form1::GridTexts() const {
    std::vector<GridRowTexts> grid;
    for (int row = 0; row < kGridRowCount; ++row) {
        grid.push_back({txtDose[row]->text().toStdString(), txtSampsize[row]->text().toStdString(),
                        txtDeadno[row]->text().toStdString()});
    }
    return grid;
}

// Runs at each change of the text: typing "12" brings it here for "1" and again for "12". The rows
// therefore stay hidden until Enter confirms the number. ReadChosenDataFile also calls it
// directly, to reset the window for a new file.
void Form1::txtN0_Change() {
    AfterDataEdit(buttons_);
    ApplyButtons();
    ImageBehappy->hide();
    SetShown({Label13, Label14, Label22, lblN, lblDead, Label4}, true);
    ShowDoseCountPrompt();
    HideGrid();
    ClearResultBoxes();
    HideChart();
}

void Form1::txtN0_Enter() {
    ImageBehappy->hide();
    SetShown({Command12, lblN, lblDose, Label13, Label4}, true);
    const DoseCountEnter enter = InterpretDoseCountEnter(txtN0->text().toStdString());
    switch (enter.action) {
    case DoseCountAction::Nothing:
        return;
    case DoseCountAction::TooFew:
        ShowInLabel24(kDoseCountTooSmallMessage);
        txtN0->clear();
        return;
    case DoseCountAction::FileInput: {
        ShowInLabel24(Q(DoseCountFileInputMessage()));
        const QString path = dialogs_.OpenFileName(this);
        if (!path.isEmpty() && ReadChosenDataFile(path, FileWay::DoseCountBox)) return;
        // Cancelled or refused: the grid stays as it is, and so do the
        // rows of a data file read before.
        if (FileDataLoaded()) ShowInLabel24(fileMessage_);
        break;
    }
    case DoseCountAction::ShowRows:
        SetShown({lblN, lblDose, lblDead, Label14}, true);
        ShowLethalDoseBoxes();
        QuotationForDoseCount(enter.quotationRoom);
        if (FileDataLoaded()) {
            // The rows shown are the data file's, which Run analyses; the
            // example or earlier typing would only seem to replace them.
            WriteFileRowsIntoGrid(FileRowsForGrid(state_));
            ShowInLabel24(fileMessage_);
        } else {
            Label24->hide();
        }
        Command2->show();
        AfterDoseRowsShown(buttons_);
        ApplyButtons();
        for (int row = 0; row < kGridRowCount; ++row) {
            for (QLineEdit* box : {txtDose[row], txtSampsize[row], txtDeadno[row]}) {
                box->setVisible(row <= enter.lastRow);
            }
        }
        break;
    }
    Label22->hide();
    if (txtSampsize[0]->isVisible()) txtSampsize[0]->setFocus();
}

void Form1::Grid_Change() {
    // Set while WriteFileRowsIntoGrid runs. Without this return, every box it fills would clear
    // the results, hide the chart and change the buttons, undoing what its caller is in the middle
    // of showing.
    if (writingGrid_) return;
    AfterDataEdit(buttons_);
    ApplyButtons();
    ClearResultBoxes();
    HideChart();
}

// Handles the first change by hand after a file was read: the window goes back to the typed data
// and says so. When ReturnToTypedData answers false, message and prompt stay as they are. The
// prompt comes last because it is chosen from the state just changed.
void Form1::Data_EditedByHand() {
    if (!ReturnToTypedData(state_)) return;
    ShowInLabel24(Q(ReturnedToTypedDataMessage(state_.dataFilePath)));
    ShowDoseCountPrompt();
}

// Enter in a grid box checks the data and, if they pass, makes Run ready; it does not start the
// analysis itself.
void Form1::Grid_Enter() {
    const GridEnter enter = InterpretGridEnter(GridTexts(), txtN0->text().toStdString());
    if (!enter.runAllowed) {
        // Said as Run says it: an empty box in a message box, after which that
        // box has the focus; rows past the grid in the message label.
        if (enter.emptyBox) {
            dialogs_.MessageBox(this, Q(enter.message), "Data error", MessageIcon::Warning);
            FocusGridBox(*enter.emptyBox);
        } else {
            ShowInLabel24(Q(enter.message));
        }
        return;
    }
    AfterRunAllowed(buttons_);
    ApplyButtons();
    // Must follow ApplyButtons, because a disabled button does not accept the focus. The same
    // order is kept in Command2_Click and ReadChosenDataFile.
    Command2->setFocus();
}

// Makes Run available without the checks of Grid_Enter. Wrong or missing values then come to light
// in Command2_Click, which reports them from the run itself.
void Form1::Command12_Click() {
    AfterRunAllowed(buttons_);
    ApplyButtons();
}

void Form1::Command2_Click() {
    // Noted before the run, which is handed state_, so that the quotation test below goes by where
    // the data came from when the button was pressed.
    const bool gridData = !state_.dataFromFile;
    const MainRunReport run = RunFromMainWindow(state_, txtN0->text().toStdString(), GridTexts());
    // The reported steps are handled from the earliest failure to success, and each failure
    // returns. A refused dose count or a data error leaves the result boxes and the chart
    // untouched.
    if (run.step == MainRunStep::BadDoseCount) {
        ShowInLabel24(Q(run.message));
        return;
    }
    // A grid of fewer than 7 rows leaves the place below it to a quotation.
    if (gridData && NumericValueOfBox(txtN0->text().toStdString()) < 7) ShowQuotationBelowGrid();
    if (run.step == MainRunStep::DataError) {
        dialogs_.MessageBox(this, Q(run.message), "Data error", MessageIcon::Warning);
        if (run.errorBox) FocusGridBox(*run.errorBox);
        return;
    }

    // Removes the warning of the previous Run; ShowResults brings it back only if this one has no
    // limits either.
    Text2->hide();
    if (!run.fileRowsForGrid.empty()) {
        WriteFileRowsIntoGrid(run.fileRowsForGrid);
        // Like every write into the grid, the file's rows disable Run and the
        // chart buttons; a completed Run enables its buttons again below.
        AfterDataEdit(buttons_);
    }
    if (run.step == MainRunStep::Stopped) {
        AfterRunStopped(buttons_);
        ApplyButtons();
        // The stop message takes the chart area: a chart there would be of other data.
        HideChart();
        // Has to come after HideChart, which writes the instructions into the same label and would
        // wipe out the stop message.
        ShowRunStop(Q(run.message));
        return;
    }

    ShowResults(run.results);
    AfterRunCompleted(buttons_, run.results.limitsAvailable);
    ApplyButtons();
    Command3->setFocus();
    // HideChart cleared this flag at the last data change. It is set before the two calls below,
    // so that they work on a surface marked as shown.
    chartSurface_.visible = true;
    ShowRunFirstChart(chartSurface_, state_);
    ShowChart();
}

void Form1::FocusGridBox(const GridBox& where) {
    const std::array<QLineEdit*, kGridRowCount>& column = where.value == DoseRowValue::Dose ? txtDose
                                                          : where.value == DoseRowValue::SampleSize
                                                              ? txtSampsize
                                                              : txtDeadno;
    if (where.row < 0 || where.row >= kGridRowCount) return;
    QLineEdit* box = column[where.row];
    if (!box->isVisible()) return;
    box->setFocus();
    box->selectAll();
}

// Copies as many rows as both sides have. Five file rows fill grid rows 0 to 4 and leave the text
// of row 5 as it was; file rows beyond the grid are not shown. Because Grid_Change is held off
// meanwhile, callers must update the buttons themselves.
void Form1::WriteFileRowsIntoGrid(const std::vector<GridRowTexts>& rows) {
    writingGrid_ = true;
    for (int row = 0; row < kGridRowCount && row < static_cast<int>(rows.size()); ++row) {
        txtDose[row]->setText(Q(rows[row].dose));
        txtSampsize[row]->setText(Q(rows[row].sampleSize));
        txtDeadno[row]->setText(Q(rows[row].deadCount));
    }
    writingGrid_ = false;
}

void Form1::ShowRunStop(const QString& message) {
    // The chart area's information label, above the chart, so that it is read.
    Label14->setText(message);
    Label14->show();
    Label14->raise();
}

void Form1::ShowResults(const ResultTexts& results) {
    Text4->setText(Q(results.interceptA));
    Text5->setText(Q(results.slopeB));
    Text8->setText(Q(results.chiSquare));
    Text9->setText(Q(results.degreesOfFreedom));
    Text6->setText(Q(results.ld50));
    Text1->setText(Q(results.heterogeneityFactor));
    Text7->setText(Q(results.ld90));
    txtLD10->setText(Q(results.ld10));
    ShowLethalDoseBoxes();
    if (!results.limitsAvailable) {
        // The red bold look stays with the box through later Runs: it marks
        // that an analysis of this session had no fiducial limits.
        SetFont(Text7, "Arial", 10, true);
        QPalette palette = Text7->palette();
        palette.setColor(QPalette::Text, kRed);
        Text7->setPalette(palette);
        Text2->setText(Q(results.gWarning));
        // The box is made visible nowhere else in the run path, so a visible warning belongs to
        // the results on show.
        Text2->show();
    }
    // Reverses ShowRunStop: the label carries the instructions again instead of a stop message,
    // and the chart returns to the top of the area, where ShowRunStop had raised the label.
    Label14->setText(Q(InstructionText()));
    Chart1->raise();
}

bool Form1::ReadChosenDataFile(const QString& path, FileWay way) {
    const MainFileRead read = ReadDataFileFromMainWindow(state_, QFile::encodeName(path).toStdString());
    if (!read.ok) {
        dialogs_.MessageBox(this, Q(read.error), Q(read.errorTitle));
        return false;
    }
    {
        // The change handling runs below even when the row count reads as before.
        const QSignalBlocker blocker(txtN0);
        txtN0->setText(Q(read.doseCountText));
    }
    fileMessage_ = Q(read.message);
    filePrompt_ = Q(read.prompt);
    txtN0_Change();
    ShowInLabel24(fileMessage_);
    AfterFileRead(buttons_, way);
    ApplyButtons();
    // Run is the next step by either way in, as the prompt now says.
    Command2->setFocus();
    return true;
}

void Form1::Command10_Click() {
    ShowInLabel24(Q(FileButtonMessage()));
    const QString path = dialogs_.OpenFileName(this);
    if (path.isEmpty()) return;
    ReadChosenDataFile(path, FileWay::FileButton);
}

void Form1::cmdSave_Click() {
    if (state_.runCompleted && !buttons_.save) {
        // The last analysis belongs to other data than the grid shows now.
        dialogs_.MessageBox(this, "Run the analysis of these data first, then save its output.",
                            "Save output");
        return;
    }
    const SaveResult result = SaveFromWindow(this, state_, dialogs_, clock_, &mainRun_.typedDescription);
    if (result.status == SaveStatus::Saved) {
        txtOutputFile->setText(QFile::decodeName(result.reportPath.c_str()));
        SetColours(txtOutputFile, kYellow, Qt::black);
    }
    ShowSaveMessage(this, dialogs_, result);
}

void Form1::Command1_Click() {
    navigator_.Go(this, WindowKey::ClosingNotice);
}

void Form1::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program, background window included.
    event->accept();
    navigator_.EndProgram();
}

// Only looks on: the event is passed to the base class, so a click in txtN0 still places the
// cursor. Releases from any watched object go to PictureOrQuotationClicked, which receives the
// object to tell them apart.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtN0 && event->type() == QEvent::MouseButtonPress) lblN->show();
    if (event->type() == QEvent::MouseButtonRelease) PictureOrQuotationClicked(watched);
    return QWidget::eventFilter(watched, event);
}
