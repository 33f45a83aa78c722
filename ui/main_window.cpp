#include "ui/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "core/number_text.h"
#include "output/save_operation.h"
#include "ui/box_table.h"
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

using enum MainControl;

QGroupBox* FrameOf(QWidget* parent, MainControl role) {
    auto* frame = new GroupFrame(Control(role).caption, parent);
    frame->setObjectName(Control(role).objectName);
    frame->setGeometry(Twips(PlaceOf(role)));
    return frame;
}

}  // namespace

MainWindow::MainWindow(ProgramWindows& program, QWidget* parent)
    : QWidget(parent),
      session_(program.session),
      dialogs_(program.dialogs),
      navigator_(program.navigator),
      random_(program.random),
      clock_(program.clock),
      charts_(program.charts) {
    setObjectName(ObjectNameOf(WindowKey::MainWindow));
    setWindowTitle("Probit Analysis");
    setAccessibleName("Probit Analysis");
    SetFont(this, "Arial", 9, false);
    setFixedSize(Twips(kMainWindowSize).size());

    BuildDataFrame();
    BuildChartFrame();
    BuildButtonFrame();
    BuildTeachingControls();
    SetTabOrder();
    BuildActions();
    ShowStartUpState();
}

void MainWindow::BuildDataFrame() {
    dataFrame_ = FrameOf(this, MainControl::DataFrame);

    doseCountLabel_ = LabelOf(dataFrame_, MainControl::DoseCountLabel);
    doseCountBox_ = BoxOf(dataFrame_, MainControl::DoseCount);
    doseCountBox_->setText("6");
    doseCountBox_->setToolTip("Enter the number of dose here (including the zero conc.)");
    SetColours(doseCountBox_, kYellow, kBlue);
    {
        // Disabled once a file is read through "File": recognisably the same box, faded.
        QPalette faded = doseCountBox_->palette();
        faded.setColor(QPalette::Disabled, QPalette::Base, kPaleYellow);
        faded.setColor(QPalette::Disabled, QPalette::Window, kPaleYellow);
        faded.setColor(QPalette::Disabled, QPalette::Text, kGreyBlue);
        faded.setColor(QPalette::Disabled, QPalette::WindowText, kGreyBlue);
        doseCountBox_->setPalette(faded);
    }
    SetFont(doseCountBox_, "Arial", 12, true);
    doseCountBox_->installEventFilter(this);

    doseCountPrompt_ = LabelOf(dataFrame_, MainControl::DoseCountPrompt);
    doseCountPrompt_->setWordWrap(true);
    SetColours(doseCountPrompt_, kYellow, kBlue);

    doseHeading_ = LabelOf(dataFrame_, MainControl::DoseHeading);
    sampleSizeHeading_ = LabelOf(dataFrame_, MainControl::SampleSizeHeading);
    sampleSizeHeading_->setToolTip("Number of insects used");
    deadCountHeading_ = LabelOf(dataFrame_, MainControl::DeadCountHeading);
    deadCountHeading_->setToolTip("Number of death");
    for (QLabel* head : {doseHeading_, sampleSizeHeading_, deadCountHeading_}) {
        head->setAlignment(Qt::AlignCenter);
        SetFont(head, "Arial", 9, true);
    }

    BuildGrid();
    controlRowLabel_ = LabelOf(dataFrame_, MainControl::ControlRowLabel);

    // The quotation shares the place of the grid's last rows and shows only
    // while those rows are not needed.
    gridQuotation_ = LabelOf(dataFrame_, MainControl::GridQuotation);
    gridQuotation_->setWordWrap(true);
    gridQuotation_->setAlignment(Qt::AlignCenter);
    SetColours(gridQuotation_, kYellow, kDarkRed);
    SetFont(gridQuotation_, "Times New Roman", 15.75, true);

    BuildLethalDoses();

    fileButton_ = ButtonOf(dataFrame_, MainControl::ReadDataFile);
    fileButton_->setToolTip("Input data from a file");
    useTheseDataButton_ = ButtonOf(dataFrame_, MainControl::UseTheseData);
    runButton_ = ButtonOf(dataFrame_, MainControl::Run);
    runButton_->setToolTip("Run probit analysis");
    SetFont(runButton_, "Arial", 10, true);

    messages_ = LabelOf(dataFrame_, MainControl::Messages);
    messages_->setWordWrap(true);
    messages_->setAlignment(Qt::AlignCenter);
    SetColours(messages_, kDarkBlue, kYellow);
    SetFont(messages_, "Times New Roman", 18, true);

    connect(doseCountBox_, &QLineEdit::textChanged, this, &MainWindow::DoseCountChanged);
    connect(doseCountBox_, &QLineEdit::textEdited, this, &MainWindow::DataEditedByHand);
    connect(doseCountBox_, &QLineEdit::returnPressed, this, &MainWindow::ConfirmDoseCount);
    connect(useTheseDataButton_, &QPushButton::clicked, this, &MainWindow::UseTheseData);
    connect(runButton_, &QPushButton::clicked, this, &MainWindow::Run);
}

void MainWindow::BuildLethalDoses() {
    struct LethalDoseRow {
        QLabel*& label;
        QLabel*& subscript;
        QLineEdit*& box;
        MainControl labelRole;
        MainControl subscriptRole;
        MainControl boxRole;
    };
    const LethalDoseRow rows[] = {
        {.label = ld10Label_,
         .subscript = ld10Level_,
         .box = ld10Box_,
         .labelRole = LD10Label,
         .subscriptRole = LD10Level,
         .boxRole = LD10},
        {.label = ld50Label_,
         .subscript = ld50Level_,
         .box = ld50Box_,
         .labelRole = LD50Label,
         .subscriptRole = LD50Level,
         .boxRole = LD50},
        {.label = ld90Label_,
         .subscript = ld90Level_,
         .box = ld90Box_,
         .labelRole = LD90Label,
         .subscriptRole = LD90Level,
         .boxRole = LD90},
    };
    for (const LethalDoseRow& row : rows) {
        row.label = MakeLabel(dataFrame_, Control(row.labelRole), Twips(PlaceOf(row.labelRole)));
        SetFont(row.label, "Arial", 10, true);
        row.subscript =
            MakeLabel(dataFrame_, Control(row.subscriptRole), Twips(PlaceOf(row.subscriptRole)));
        SetFont(row.subscript, "Arial", 7, true);
        row.box = MakeResultBox(dataFrame_, Control(row.boxRole), Twips(PlaceOf(row.boxRole)));
    }
}

void MainWindow::BuildGrid() {
    // The grid's boxes in their columns, left from the first.
    BoxLayout layout;
    for (const GridColumnName& column : kGridColumns) {
        layout.columns.push_back(
            {TwipsToPixels(column.left - kGridColumns[0].left), TwipsToPixels(column.width)});
    }
    layout.rowPitch = TwipsToPixels(kGridRowPitch);
    layout.boxHeight = TwipsToPixels(kGridBoxHeight);
    gridModel_ = new BoxTableModel(kGridRowCount, 3, true, this);
    const std::vector<GridRowTexts> rows = StartUpGridRows();
    for (int row = 0; row < kGridRowCount; ++row) {
        for (const GridColumnName& column : kGridColumns) {
            const int c = static_cast<int>(column.value);
            gridModel_->SetText(row, c, Q(GridCellText(rows[row], column.value)));
            gridModel_->SetSpokenName(row, c, RowName(column.spokenName, row));
            if (row == 0) gridModel_->SetColours(row, c, kBlue, kYellow);
        }
    }
    grid_ = new BoxTableView(gridModel_, layout, true, dataFrame_);
    grid_->setObjectName(Control(MainControl::DoseGrid).objectName);
    grid_->setAccessibleName(Control(MainControl::DoseGrid).accessibleName);
    grid_->setGeometry(Twips(PlaceOf(MainControl::DoseGrid)));
    grid_->FitHeightToRows(true);
    connect(gridModel_, &BoxTableModel::edited, this, &MainWindow::DataEditedByHand);
    connect(gridModel_, &BoxTableModel::edited, this, &MainWindow::GridChanged);
    connect(grid_, &BoxTableView::enterPressed, this, &MainWindow::ConfirmGrid);
}

void MainWindow::BuildChartFrame() {
    chartFrame_ = FrameOf(this, MainControl::ChartFrame);

    greeting_ = LabelOf(chartFrame_, MainControl::GreetingLabel);
    greeting_->setAlignment(Qt::AlignCenter);
    QPalette greeting = greeting_->palette();
    greeting.setColor(QPalette::WindowText, kGreen);
    greeting_->setPalette(greeting);

    instructions_ = LabelOf(chartFrame_, MainControl::Instructions);
    instructions_->setWordWrap(true);
    instructions_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    instructions_->setMargin(8);
    SetColours(instructions_, kBlue, kYellow);
    SetFont(instructions_, "Times New Roman", 15.75, false);

    startUpPicture_ = LabelOf(chartFrame_, MainControl::StartUpPicture);

    // Made last, so that the chart lies above the labels of the chart area.
    chart_ = new ChartWidget(dialogs_, chartFrame_);
    chart_->SetDataFiles([this] { return session_.DataFiles(); });
    chart_->setObjectName(Control(Chart).objectName);
    chart_->setAccessibleName(Control(Chart).accessibleName);
    chart_->setGeometry(Twips(PlaceOf(MainControl::Chart)));
    connect(chart_, &ChartWidget::clicked, this, &MainWindow::NextChart);
}

void MainWindow::BuildButtonFrame() {
    buttonFrame_ = FrameOf(this, MainControl::ButtonFrame);

    mortalityDoseButton_ = ButtonOf(buttonFrame_, MainControl::MortalityDoseChart);
    mortalityDoseButton_->setToolTip("Plot in percent mortality (x-axis in common scale)");
    probitDoseButton_ = ButtonOf(buttonFrame_, MainControl::ProbitDoseChart);
    probitDoseButton_->setToolTip("Probit plot (x-axis in log scale)");
    probitMortalityButton_ = ButtonOf(buttonFrame_, MainControl::ProbitMortalityChart);
    largeGraphButton_ = ButtonOf(buttonFrame_, MainControl::LargeGraph);
    largeGraphButton_->setToolTip("View large graph");
    printButton_ = ButtonOf(buttonFrame_, MainControl::PrintWindow);
    printButton_->setToolTip("Print this page");
    tableButton_ = ButtonOf(buttonFrame_, MainControl::TableOfResults);
    tableButton_->setToolTip("View table");

    LabelOf(buttonFrame_, MainControl::InterceptLabel);
    interceptBox_ = ResultBoxOf(buttonFrame_, MainControl::Intercept);
    LabelOf(buttonFrame_, MainControl::SlopeLabel);
    slopeBox_ = ResultBoxOf(buttonFrame_, MainControl::Slope);
    LabelOf(buttonFrame_, MainControl::DegreesOfFreedomLabel);
    degreesOfFreedomBox_ = ResultBoxOf(buttonFrame_, MainControl::DegreesOfFreedom);
    compareButton_ = ButtonOf(buttonFrame_, MainControl::CompareStrains);
    compareButton_->setToolTip("Compare the probit lines of several bioassays");
    diagnosticButton_ = ButtonOf(buttonFrame_, MainControl::DiagnosticTests);
    diagnosticButton_->setToolTip("Single-dose susceptibility tests at a diagnostic dose");
    chiSquareLabel_ = LabelOf(buttonFrame_, MainControl::ChiSquareLabel);
    chiSquareBox_ = ResultBoxOf(buttonFrame_, MainControl::ChiSquare);
    LabelOf(buttonFrame_, MainControl::HeterogeneityLabel);
    heterogeneityBox_ = ResultBoxOf(buttonFrame_, MainControl::HeterogeneityFactor);
    gWarningBox_ = ResultBoxOf(buttonFrame_, MainControl::GWarning);
    SetFont(gWarningBox_, "Arial", 10, true);
    SetColours(gWarningBox_, kYellow, kBlue);

    saveButton_ = ButtonOf(buttonFrame_, MainControl::SaveOutputFiles);
    outputFileBox_ = ResultBoxOf(buttonFrame_, MainControl::OutputFile);

    howToButton_ = ButtonOf(buttonFrame_, MainControl::HowTo);
    referencesButton_ = ButtonOf(buttonFrame_, MainControl::References);
    quitButton_ = ButtonOf(buttonFrame_, MainControl::Quit);
    quizButton_ = ButtonOf(buttonFrame_, MainControl::Quiz);
    quizButton_->setToolTip("Quiz");
    studentDataButton_ = ButtonOf(buttonFrame_, MainControl::StudentData);
    QPalette red = studentDataButton_->palette();
    red.setColor(QPalette::Button, kRed);
    studentDataButton_->setPalette(red);

    // Bootstrap analyses are not part of this program: both buttons stay disabled.
    // They sit beside the g warning; the corner below the quiz holds the sample roster.
    bootstrapRegressionButton_ = ButtonOf(buttonFrame_, MainControl::BootstrapRegression);
    bootstrapRegressionButton_->setEnabled(false);
    bootstrapProbitButton_ = ButtonOf(buttonFrame_, MainControl::BootstrapProbit);
    bootstrapProbitButton_->setToolTip("Transform bootstrap mortality to probit");
    bootstrapProbitButton_->setEnabled(false);

    connect(tableButton_, &QPushButton::clicked, this, &MainWindow::ShowTableOfResults);
    connect(compareButton_, &QPushButton::clicked, this, &MainWindow::CompareStrains);
    connect(diagnosticButton_, &QPushButton::clicked, this,
            [this] { navigator_.Go(this, WindowKey::DiagnosticTests); });
    connect(mortalityDoseButton_, &QPushButton::clicked, this, &MainWindow::ShowMortalityDoseChart);
    connect(probitDoseButton_, &QPushButton::clicked, this, &MainWindow::ShowProbitDoseChart);
    connect(probitMortalityButton_, &QPushButton::clicked, this, &MainWindow::ShowProbitMortalityChart);
    connect(largeGraphButton_, &QPushButton::clicked, this, &MainWindow::OpenLargeGraphs);
}

void MainWindow::SetTabOrder() {
    // Down the data frame row by row, then the buttons and results below the chart.
    std::vector<QWidget*> order = {doseCountBox_, grid_};
    order.insert(order.end(), {ld10Box_,
                               ld50Box_,
                               ld90Box_,
                               fileButton_,
                               useTheseDataButton_,
                               runButton_,
                               chart_,
                               mortalityDoseButton_,
                               probitDoseButton_,
                               probitMortalityButton_,
                               largeGraphButton_,
                               printButton_,
                               tableButton_,
                               interceptBox_,
                               slopeBox_,
                               degreesOfFreedomBox_,
                               compareButton_,
                               chiSquareBox_,
                               heterogeneityBox_,
                               diagnosticButton_,
                               gWarningBox_,
                               saveButton_,
                               outputFileBox_,
                               howToButton_,
                               referencesButton_,
                               quitButton_,
                               quizButton_,
                               studentDataButton_,
                               bootstrapRegressionButton_,
                               bootstrapProbitButton_});
    order.push_back(sampleRoster_);
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void MainWindow::BuildActions() {
    // The desktop's keys to open, save, print and quit, each doing what its
    // button does while the button can be pressed.
    openAction_ = MakeCommand(this, fileButton_, "actOpen", QKeySequence::Open);
    saveAction_ = MakeCommand(this, saveButton_, "actSave", QKeySequence::Save);
    printAction_ = MakeCommand(this, printButton_, "actPrint", QKeySequence::Print);
    quitAction_ = MakeCommand(this, quitButton_, "actQuit", QKeySequence::Quit,
                              QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(openAction_, &QAction::triggered, this, &MainWindow::ReadDataFile);
    connect(saveAction_, &QAction::triggered, this, &MainWindow::SaveOutput);
    connect(printAction_, &QAction::triggered, this, &MainWindow::PrintWindow);
    connect(quitAction_, &QAction::triggered, this, &MainWindow::Quit);
}

void MainWindow::ShowStartUpState() {
    ApplyButtons();
    SetShown({sampleSizeHeading_, controlRowLabel_, instructions_, greeting_, useTheseDataButton_,
              chart_, gWarningBox_},
             false);
    SetShown({ld10Label_, ld10Level_, ld10Box_, ld50Label_, ld50Level_, ld50Box_, ld90Label_, ld90Level_,
              ld90Box_},
             false);
    doseCountPrompt_->show();
    // The large message box shows once it has something to say.
    messages_->hide();
    HideGrid();
    instructions_->setText(Q(InstructionText()));
    StartTeachingAids();
    // The number of doses is the first thing to type.
    doseCountBox_->setFocus();
}

void MainWindow::ApplyButtons() {
    runButton_->setEnabled(buttons_.run);
    mortalityDoseButton_->setEnabled(buttons_.mortalityDose);
    probitDoseButton_->setEnabled(buttons_.probitDose);
    largeGraphButton_->setEnabled(buttons_.largeGraph);
    tableButton_->setEnabled(buttons_.table);
    saveAction_->setEnabled(buttons_.save);
    openAction_->setEnabled(buttons_.file);
    doseCountBox_->setEnabled(buttons_.doseCountBox);
    // Save stays enabled from a completed Run until the data are edited or
    // another file is read: just as long as the results shown are the data's.
    MainWindowRun& shown = session_.Shown();
    shown.current = session_.LastRun() && buttons_.save;
    // Data edited since their output was saved are no longer the data the
    // description was given for.
    if (!shown.current) shown.typedDescription.clear();
}

void MainWindow::ClearResultBoxes() {
    for (QLineEdit* box : {interceptBox_, slopeBox_, ld50Box_, ld90Box_, chiSquareBox_,
                           degreesOfFreedomBox_, heterogeneityBox_, ld10Box_})
        box->clear();
    gWarningBox_->hide();
}

void MainWindow::HideChart() {
    chartSurface_.visible = false;
    chart_->hide();
    // The area underneath says again what to do, no longer how a Run stopped.
    instructions_->setText(Q(InstructionText()));
}

bool MainWindow::FileDataLoaded() const {
    return session_.FileDataLoaded();
}

void MainWindow::ShowDoseCountPrompt() {
    doseCountPrompt_->setText(FileDataLoaded() ? filePrompt_ : QString(kDoseCountPrompt));
}

void MainWindow::HideGrid() {
    grid_->hide();
}

void MainWindow::ShowLethalDoseBoxes() {
    SetShown({ld10Label_, ld10Level_, ld10Box_, ld50Label_, ld50Level_, ld50Box_, ld90Label_, ld90Level_,
              ld90Box_},
             true);
}

void MainWindow::ShowMessage(const QString& text) {
    messages_->setText(text);
    messages_->show();
}

std::vector<GridRowTexts> MainWindow::GridTexts() const {
    std::vector<GridRowTexts> grid(kGridRowCount);
    for (int row = 0; row < kGridRowCount; ++row) {
        for (const GridColumnName& column : kGridColumns)
            GridCellText(grid[row], column.value) =
                gridModel_->Text(row, static_cast<int>(column.value)).toStdString();
    }
    return grid;
}

void MainWindow::DoseCountChanged() {
    AfterDataEdit(buttons_);
    ApplyButtons();
    startUpPicture_->hide();
    SetShown({greeting_, instructions_, doseCountPrompt_, sampleSizeHeading_, deadCountHeading_,
              controlRowLabel_},
             true);
    ShowDoseCountPrompt();
    HideGrid();
    ClearResultBoxes();
    HideChart();
}

void MainWindow::ConfirmDoseCount() {
    startUpPicture_->hide();
    SetShown({useTheseDataButton_, sampleSizeHeading_, doseHeading_, greeting_, controlRowLabel_}, true);
    const DoseCountEnter enter = InterpretDoseCountEnter(doseCountBox_->text().toStdString());
    switch (enter.action) {
    case DoseCountAction::Nothing:
        return;
    case DoseCountAction::TooFew:
        ShowMessage(kDoseCountTooSmallMessage);
        doseCountBox_->clear();
        return;
    case DoseCountAction::FileInput: {
        ShowMessage(Q(DoseCountFileInputMessage()));
        const QString path = dialogs_.OpenFileName(this);
        if (!path.isEmpty() && ReadChosenDataFile(path, FileWay::DoseCountBox)) return;
        // Cancelled or refused: the grid stays as it is, and so do the
        // rows of a data file read before.
        if (FileDataLoaded()) ShowMessage(fileMessage_);
        break;
    }
    case DoseCountAction::ShowRows:
        SetShown({sampleSizeHeading_, doseHeading_, deadCountHeading_, instructions_}, true);
        ShowLethalDoseBoxes();
        QuotationForDoseCount(enter.quotationRoom);
        if (FileDataLoaded()) {
            // The rows shown are the data file's, which Run analyses; the
            // example or earlier typing would only seem to replace them.
            WriteFileRowsIntoGrid(FileRowsForGrid(session_));
            ShowMessage(fileMessage_);
        } else {
            messages_->hide();
        }
        runButton_->show();
        AfterDoseRowsShown(buttons_);
        ApplyButtons();
        grid_->ShowRowsUpTo(enter.lastRow);
        grid_->show();
        break;
    }
    doseCountPrompt_->hide();
    if (grid_->isVisible())
        grid_->FocusBox(0, static_cast<int>(DoseRowValue::SampleSize),
                        BoxTableView::BoxText::CursorAtEnd);
}

void MainWindow::GridChanged() {
    AfterDataEdit(buttons_);
    ApplyButtons();
    ClearResultBoxes();
    HideChart();
}

void MainWindow::DataEditedByHand() {
    if (!session_.ReturnToTypedData()) return;
    ShowMessage(Q(ReturnedToTypedDataMessage(session_.DataFile()->source)));
    ShowDoseCountPrompt();
}

void MainWindow::ConfirmGrid() {
    const GridEnter enter = InterpretGridEnter(GridTexts(), doseCountBox_->text().toStdString());
    if (!enter.runAllowed) {
        // Said as Run says it: an empty box in a message box, after which that
        // box has the focus; rows past the grid in the message label.
        if (enter.emptyBox) {
            dialogs_.MessageBox(this, Q(enter.message), "Data error", MessageIcon::Warning);
            FocusGridBox(*enter.emptyBox);
        } else {
            ShowMessage(Q(enter.message));
        }
        return;
    }
    AfterRunAllowed(buttons_);
    ApplyButtons();
    runButton_->setFocus();
}

void MainWindow::UseTheseData() {
    AfterRunAllowed(buttons_);
    ApplyButtons();
}

void MainWindow::Run() {
    const bool gridData = !session_.FileDataLoaded();
    const MainRunReport run =
        RunFromMainWindow(session_, doseCountBox_->text().toStdString(), GridTexts());
    if (run.step == MainRunStep::BadDoseCount) {
        ShowMessage(Q(run.message));
        return;
    }
    // A grid of fewer than 7 rows leaves the place below it to a quotation.
    if (gridData && NumericValueOfBox(doseCountBox_->text().toStdString()) < 7) ShowQuotationBelowGrid();
    if (run.step == MainRunStep::DataError) {
        dialogs_.MessageBox(this, Q(run.message), "Data error", MessageIcon::Warning);
        if (run.errorBox) FocusGridBox(*run.errorBox);
        return;
    }

    gWarningBox_->hide();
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
        ShowRunStop(Q(run.message));
        return;
    }

    ShowResults(run.results);
    AfterRunCompleted(buttons_, run.results.limitsAvailable);
    ApplyButtons();
    mortalityDoseButton_->setFocus();
    chartSurface_.visible = true;
    ShowRunFirstChart(chartSurface_, session_.RunFit());
    ShowChart();
}

void MainWindow::FocusGridBox(const GridBox& where) {
    if (where.row < 0 || where.row >= kGridRowCount) return;
    if (!grid_->isVisible() || grid_->isRowHidden(where.row)) return;
    grid_->FocusBox(where.row, static_cast<int>(where.value), BoxTableView::BoxText::Selected);
}

void MainWindow::WriteFileRowsIntoGrid(const std::vector<GridRowTexts>& rows) {
    // The program's own writes: no edits of the data.
    for (int row = 0; row < kGridRowCount && row < static_cast<int>(rows.size()); ++row) {
        for (const GridColumnName& column : kGridColumns)
            gridModel_->SetText(row, static_cast<int>(column.value),
                                Q(GridCellText(rows[row], column.value)));
    }
}

void MainWindow::ShowRunStop(const QString& message) {
    // The chart area's information label, above the chart, so that it is read.
    instructions_->setText(message);
    instructions_->show();
    instructions_->raise();
}

void MainWindow::ShowResults(const ResultTexts& results) {
    interceptBox_->setText(Q(results.interceptA));
    slopeBox_->setText(Q(results.slopeB));
    chiSquareBox_->setText(Q(results.chiSquare));
    degreesOfFreedomBox_->setText(Q(results.degreesOfFreedom));
    ld50Box_->setText(Q(results.ld50));
    heterogeneityBox_->setText(Q(results.heterogeneityFactor));
    ld90Box_->setText(Q(results.ld90));
    ld10Box_->setText(Q(results.ld10));
    ShowLethalDoseBoxes();
    if (!results.limitsAvailable) {
        // The red bold look stays with the box through later Runs: it marks
        // that an analysis of this session had no fiducial limits.
        SetFont(ld90Box_, "Arial", 10, true);
        QPalette palette = ld90Box_->palette();
        palette.setColor(QPalette::Text, kRed);
        ld90Box_->setPalette(palette);
        gWarningBox_->setText(Q(results.gWarning));
        gWarningBox_->show();
    }
    instructions_->setText(Q(InstructionText()));
    chart_->raise();
}

bool MainWindow::ReadChosenDataFile(const QString& path, FileWay way) {
    const MainFileRead read =
        ReadDataFileFromMainWindow(session_, QFile::encodeName(path).toStdString());
    if (!read.ok) {
        dialogs_.MessageBox(this, Q(read.error), Q(read.errorTitle));
        return false;
    }
    {
        // The change handling runs below even when the row count reads as before.
        const QSignalBlocker blocker(doseCountBox_);
        doseCountBox_->setText(Q(read.doseCountText));
    }
    fileMessage_ = Q(read.message);
    filePrompt_ = Q(read.prompt);
    DoseCountChanged();
    ShowMessage(fileMessage_);
    AfterFileRead(buttons_, way);
    ApplyButtons();
    // Run is the next step by either way in, as the prompt now says.
    runButton_->setFocus();
    return true;
}

void MainWindow::ReadDataFile() {
    ShowMessage(Q(FileButtonMessage()));
    const QString path = dialogs_.OpenFileName(this);
    if (path.isEmpty()) return;
    ReadChosenDataFile(path, FileWay::FileButton);
}

void MainWindow::SaveOutput() {
    if (session_.LastRun() && !buttons_.save) {
        // The last analysis belongs to other data than the grid shows now.
        dialogs_.MessageBox(this, "Run the analysis of these data first, then save its output.",
                            "Save output");
        return;
    }
    const SaveResult result = SaveFromWindow(this, session_, dialogs_, clock_);
    if (result.status == SaveStatus::Saved) {
        outputFileBox_->setText(QFile::decodeName(result.reportPath.c_str()));
        SetColours(outputFileBox_, kYellow, Qt::black);
    }
    ShowSaveMessage(this, dialogs_, result);
}

void MainWindow::Quit() {
    navigator_.Go(this, WindowKey::ClosingNotice);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program, background window included.
    event->accept();
    navigator_.EndProgram();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == doseCountBox_ && event->type() == QEvent::MouseButtonPress)
        sampleSizeHeading_->show();
    if (event->type() == QEvent::MouseButtonRelease) PictureOrQuotationClicked(watched);
    return QWidget::eventFilter(watched, event);
}
