#include "ui/compare_strains_window.h"

#include <algorithm>
#include <optional>

#include <QAction>
#include <QChart>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "core/message_text.h"
#include "presentation/convention_choices.h"
#include "ui/chart_widget.h"
#include "ui/compare_strains_controls.h"
#include "ui/dialogs.h"
#include "ui/navigator.h"
#include "ui/program_windows.h"
#include "ui/role_controls.h"
#include "ui/strain_chart_drawing.h"
#include "ui/table_columns_memory.h"
#include "ui/window_layout.h"
#include "ui/window_printer.h"

namespace {

constexpr const char* kTitle = "Compare strains";
// Where the column mappings of tables are kept from one run of the program to the next.
constexpr const char* kDataFileFilter = "Data files (*.txt *.dat *.csv);;All files (*)";
// The window fits a 1280x720 screen with a panel and a title bar.
constexpr int kWindowWidth = 1240;
constexpr int kWindowHeight = 620;
constexpr int kChartWidth = 500;
// The widest a dataset's name heads its row; a longer name is cut with "..."
// there and shown whole in its tooltip.
constexpr int kNameColumnWidth = 220;
// The chart as printed, in pixels of 1/96 inch: the width of an A4 page
// within its margins.
const QSize kPrintedChart(640, 440);
constexpr const char* kPrintedChartName = "chart.png";

using enum CompareControl;

// An action of `owner` with its object name, keys and handler.
template <class Handler>
QAction* Action(QWidget* owner, const char* name, const QString& text, const QKeySequence& keys,
                Qt::ShortcutContext context, CompareStrainsWindow* window, Handler handler) {
    auto* action = new QAction(text, owner);
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setShortcutContext(context);
    QObject::connect(action, &QAction::triggered, window, handler);
    owner->addAction(action);
    return action;
}

// A cell's tooltip and description for a screen reader: every digit when
// the cell shows fewer, and why a ratio's limits are missing or unreliable.
QString CellDetails(const StrainTableCell& cell) {
    QStringList lines;
    if (cell.full != cell.text && !cell.full.empty()) lines << Q(cell.full);
    if (!cell.note.empty()) {
        QString note = Q(cell.note);
        note[0] = note[0].toUpper();
        lines << note + ".";
    }
    return lines.join('\n');
}

// A pane of `main`, which takes its room, over `below`.
QWidget* Pane(QWidget* parent, QWidget* main, QWidget* below, Qt::Alignment alignBelow = {}) {
    auto* pane = new QWidget(parent);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(main, 1);
    layout->addWidget(below, 0, alignBelow);
    return pane;
}

// A splitter that can be dragged, never so far that a side is hidden.
QSplitter* Splitter(QWidget* parent, Qt::Orientation orientation, const char* name) {
    auto* splitter = new QSplitter(orientation, parent);
    splitter->setObjectName(name);
    splitter->setChildrenCollapsible(false);
    return splitter;
}

// The width a button keeps for its whole caption, with a margin for a wider
// font than the one asked for.
int CaptionWidth(const QPushButton* button) {
    return button->fontMetrics().horizontalAdvance(button->text()) * 6 / 5 + 24;
}

}  // namespace

CompareStrainsWindow::CompareStrainsWindow(ProgramWindows& program, QWidget* parent)
    : QWidget(parent),
      mainSession_(program.session),
      dialogs_(program.dialogs),
      navigator_(program.navigator) {
    SetUpFixedWindow(this, WindowKey::CompareStrains, kTitle, QSize(kWindowWidth, kWindowHeight));
    SetFont(this, "Arial", 9, false);
    BuildControls();
    BuildActions();
    SetTabOrder();
    logic_.SetTableColumns(RememberedTableColumns());
    ShowComparison(-1, true);
}

CompareStrainsWindow::~CompareStrainsWindow() {
    // The controls go after this window's own part: what they say while
    // they are taken down (a selection cleared, a box losing the focus) is
    // no longer for it.
    for (QObject* control : std::initializer_list<QObject*>{table_, referenceBox_, levelsBox_, modelBox_,
                                                            fitBox_, heterogeneityBox_, limitsBox_,
                                                            measureBox_, synergistBox_, chart_}) {
        control->disconnect(this);
    }
}

void CompareStrainsWindow::BuildControls() {
    addFilesButton_ = Button(this, CompareControl::AddFiles, "");
    addTableButton_ =
        Button(this, CompareControl::AddTable,
               "Add the datasets of a table: CSV, TSV, XLSX or ODS, a row per dose or batch");
    addMainDataButton_ = Button(this, CompareControl::AddMainData, "");
    removeButton_ = Button(this, Remove, "Remove the dataset selected in the table (Delete)");
    removeAllButton_ = Button(this, CompareControl::RemoveAll, "Remove every dataset of the comparison");
    undoRemoveButton_ =
        Button(this, CompareControl::UndoRemove, "Put back the datasets removed last (Ctrl+Z)");
    moveUpButton_ = Button(this, CompareControl::MoveUp,
                           "Move the selected dataset one place up (Alt+Up in the table)");
    moveDownButton_ = Button(this, CompareControl::MoveDown,
                             "Move the selected dataset one place down (Alt+Down in the table)");
    BuildChoices();
    BuildTable();
    BuildTestsAndChart();
    testsViewButton_ = Button(this, CompareControl::TestsView,
                              "Switch the area under the table between the tests and the limits of "
                              "the selected dataset (or the reference) by each method and rule");
    chartViewButton_ = Button(
        this, ChartView, "Switch between the lines against log dose and the mortality against dose");
    saveButton_ = Button(this, CompareControl::Save,
                         "Save a report of the table and the tests, and the table as CSV (Ctrl+S)");
    saveWorkbookButton_ =
        Button(this, CompareControl::SaveWorkbook,
               "Save the lines, lethal doses, ratios, tests and rows as an XLSX workbook, "
               "and its sheets as CSV files if asked");
    saveDataFileButton_ = Button(this, CompareControl::SaveDataFile,
                                 "Save the selected dataset as a data file of the program's format");
    printButton_ = Button(this, CompareControl::Print,
                          "Print the report: the table, the tests and the chart (Ctrl+P)");
    mainFormButton_ = Button(this, MainForm, "Go back to the main window");
    status_ = Made(new QLabel(this), Control(Status));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    setLayout(BuildLayout());

    connect(addMainDataButton_, &QPushButton::clicked, this, &CompareStrainsWindow::AddMainData);
    connect(addTableButton_, &QPushButton::clicked, this, &CompareStrainsWindow::AddTable);
    connect(saveWorkbookButton_, &QPushButton::clicked, this, &CompareStrainsWindow::SaveWorkbook);
    connect(saveDataFileButton_, &QPushButton::clicked, this, &CompareStrainsWindow::SaveDataFile);
    connect(removeAllButton_, &QPushButton::clicked, this, &CompareStrainsWindow::RemoveAll);
    connect(referenceBox_, &QComboBox::currentIndexChanged, this,
            &CompareStrainsWindow::ChooseReference);
    connect(levelsBox_, &QLineEdit::editingFinished, this, &CompareStrainsWindow::UseTypedLevels);
    connect(modelBox_, &QComboBox::currentIndexChanged, this, &CompareStrainsWindow::ChooseFit);
    connect(fitBox_, &QComboBox::currentIndexChanged, this, &CompareStrainsWindow::ChooseFit);
    connect(heterogeneityBox_, &QComboBox::currentIndexChanged, this,
            &CompareStrainsWindow::ChooseConventions);
    connect(limitsBox_, &QComboBox::currentIndexChanged, this, &CompareStrainsWindow::ChooseConventions);
    connect(measureBox_, &QComboBox::currentIndexChanged, this, &CompareStrainsWindow::ChooseMeasure);
    connect(synergistBox_, &QComboBox::currentIndexChanged, this,
            &CompareStrainsWindow::ChooseSynergist);
    connect(testsViewButton_, &QPushButton::clicked, this, &CompareStrainsWindow::SwitchTestsView);
    connect(table_, &QTableWidget::itemSelectionChanged, this, &CompareStrainsWindow::ShowSelection);
    connect(chart_, &ChartWidget::imageSaved, this, &CompareStrainsWindow::ChartImageSaved);
    connect(chartViewButton_, &QPushButton::clicked, this, &CompareStrainsWindow::SwitchChartView);
    connect(mainFormButton_, &QPushButton::clicked, this, &CompareStrainsWindow::BackToMainWindow);
}

void CompareStrainsWindow::BuildChoices() {
    referenceBox_ = Made(new QComboBox(this), Control(Reference));
    referenceBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    referenceBox_->setMinimumContentsLength(30);
    referenceBox_->setToolTip("The strain the ratios are taken against");
    levelsBox_ = Made(new QLineEdit(this), Control(Levels));
    levelsBox_->setToolTip("Mortality levels in %, separated by commas or spaces, e.g. 25, 50, 95");
    levelsBox_->setFixedWidth(140);
    modelBox_ = ChoiceBox(this, Model, CompareModelChoices(),
                          "The model of every dataset's line and of the tests");
    fitBox_ = ChoiceBox(this, Fit, CompareFitChoices(), "How every dataset's line is fitted");
    fitBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    fitBox_->setMinimumContentsLength(24);
    heterogeneityBox_ =
        ChoiceBox(this, CompareControl::Heterogeneity, HeterogeneityChoices(),
                  "When the limits, the ratios and the tests take the heterogeneity factor h = "
                  "chi-square / df: when the chi-square is significant, whenever h exceeds 1 (with t on "
                  "its df, as the standard textbook does), or never");
    limitsBox_ = ChoiceBox(this, CompareControl::Limits, LimitsChoices(),
                           "How the 95 % limits of the lethal doses are found (profile likelihood for "
                           "the maximum-likelihood fits)");
    measureBox_ = ChoiceBox(this, CompareControl::Measure, MeasureChoices(),
                            "What the dose axis is: the words of the table, the report and the chart "
                            "(LD, LC or LT)");
    synergistBox_ = ChoiceBox(this, CompareControl::Synergist, {},
                              "The selected dataset tested with a synergist (PBO, say) of another, "
                              "tested without it: its synergism ratios SRx");
    synergistBox_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    synergistBox_->setMinimumContentsLength(30);
}

void CompareStrainsWindow::BuildTable() {
    table_ = Made(new QTableWidget(this), Control(Table));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A dataset is renamed through its own box (F2, or a double-click on
    // its name), so that the reference's mark is never part of the name.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The arrow keys move from cell to cell; Tab and Shift+Tab leave the table.
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->setDefaultSectionSize(24);
    // Each dataset's name heads its row, where it stays in view however far
    // the table is scrolled across.
    table_->verticalHeader()->setMaximumWidth(kNameColumnWidth);
    table_->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table_->setWordWrap(false);
    table_->setToolTip("Double-click a dataset's name (or press F2) to rename it");
    connect(table_->verticalHeader(), &QHeaderView::sectionDoubleClicked, this, [this](int row) {
        table_->selectRow(row);
        RenameSelected();
    });
    tableNote_ = Made(new QLabel(this), Control(TableNote));
    tableNote_->setText(QString("%1 The ratio's limits are unreliable (g above 0.5): the cell's "
                                "tooltip says why.")
                            .arg(Q(kUnreliableMark)));
    tableNote_->setAccessibleName(tableNote_->text());
    tableNote_->setWordWrap(true);
}

void CompareStrainsWindow::BuildTestsAndChart() {
    tests_ = Made(new QPlainTextEdit(this), Control(Tests));
    tests_->setReadOnly(true);
    tests_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    tests_->setTabChangesFocus(true);
    tests_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont fixed("DejaVu Sans Mono");
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSize(8);
    tests_->setFont(fixed);
    // Lines of the limits compared are columns: they do not wrap.

    chart_ = new ChartWidget(dialogs_, this);
    chart_->SetDataFiles([this] { return logic_.DataFiles(); });
    Made(chart_, Control(Chart));
    chart_->setMinimumWidth(kChartWidth);
}

QLayout* CompareStrainsWindow::BuildLayout() {
    // The datasets' buttons along the top, the choices that make the
    // comparison below them; then the table and the tests on the left and
    // the chart on the right, apart by splitters that can be dragged; the
    // window's buttons and its status line at the bottom.
    QLayout* datasets = DatasetButtonsRow();
    QLayout* choices = ChoicesRow();
    QLayout* conventions = ConventionsRow();
    QWidget* middle = TableAndChart();
    QLayout* buttons = WindowButtonsRow();
    auto* whole = new QVBoxLayout;
    whole->setContentsMargins(10, 10, 10, 10);
    whole->addLayout(datasets);
    whole->addLayout(choices);
    whole->addLayout(conventions);
    whole->addWidget(middle, 1);
    whole->addLayout(buttons);
    return whole;
}

QLayout* CompareStrainsWindow::DatasetButtonsRow() {
    auto* datasets = new QHBoxLayout;
    for (QPushButton* b : {addFilesButton_, addTableButton_, addMainDataButton_, removeButton_,
                           removeAllButton_, undoRemoveButton_, moveUpButton_, moveDownButton_}) {
        b->setMinimumWidth(CaptionWidth(b));
        datasets->addWidget(b);
    }
    datasets->addStretch(1);
    return datasets;
}

QLayout* CompareStrainsWindow::ChoicesRow() {
    auto* choices = new QHBoxLayout;
    choices->addWidget(Label(this, ReferenceLabel, referenceBox_));
    choices->addWidget(referenceBox_, 2);
    choices->addSpacing(16);
    levelsLabel_ = Label(this, LevelsLabel, levelsBox_);
    choices->addWidget(levelsLabel_);
    choices->addWidget(levelsBox_);
    choices->addSpacing(16);
    choices->addWidget(Label(this, ModelLabel, modelBox_));
    choices->addWidget(modelBox_, 1);
    choices->addSpacing(16);
    choices->addWidget(Label(this, FitLabel, fitBox_));
    choices->addWidget(fitBox_, 2);
    return choices;
}

QLayout* CompareStrainsWindow::ConventionsRow() {
    auto* conventions = new QHBoxLayout;
    conventions->addWidget(Label(this, CompareControl::HeterogeneityLabel, heterogeneityBox_));
    conventions->addWidget(heterogeneityBox_);
    conventions->addSpacing(16);
    conventions->addWidget(Label(this, CompareControl::LimitsLabel, limitsBox_));
    conventions->addWidget(limitsBox_);
    conventions->addSpacing(16);
    conventions->addWidget(Label(this, CompareControl::MeasureLabel, measureBox_));
    conventions->addWidget(measureBox_);
    conventions->addSpacing(16);
    conventions->addWidget(Label(this, CompareControl::SynergistLabel, synergistBox_));
    conventions->addWidget(synergistBox_, 1);
    return conventions;
}

QWidget* CompareStrainsWindow::TableAndChart() {
    QWidget* left = TableAndTests();
    QWidget* chartPane = Pane(this, chart_, chartViewButton_);
    QSplitter* middle = Splitter(this, Qt::Horizontal, "splTableChart");
    middle->addWidget(left);
    middle->addWidget(chartPane);
    middle->setStretchFactor(0, 1);
    middle->setSizes({kWindowWidth - kChartWidth - 40, kChartWidth + 20});
    return middle;
}

QWidget* CompareStrainsWindow::TableAndTests() {
    QWidget* tablePane = Pane(this, table_, tableNote_);
    QSplitter* left = Splitter(this, Qt::Vertical, "splTableTests");
    left->addWidget(tablePane);
    left->addWidget(Pane(this, tests_, testsViewButton_, Qt::AlignLeft));
    left->setSizes({300, 200});
    return left;
}

QLayout* CompareStrainsWindow::WindowButtonsRow() {
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b :
         {saveButton_, saveWorkbookButton_, saveDataFileButton_, printButton_, mainFormButton_}) {
        b->setMinimumWidth(std::max(120, CaptionWidth(b)));
        buttons->addWidget(b);
    }
    buttons->addSpacing(16);
    buttons->addWidget(status_, 1);
    return buttons;
}

void CompareStrainsWindow::BuildActions() {
    // The window's commands by their usual keys, wherever the focus is in it.
    addFilesAction_ = Action(this, "actAddFiles", "Add files", QKeySequence::Open, Qt::WindowShortcut,
                             this, &CompareStrainsWindow::AddFiles);
    saveAction_ = Action(this, "actSave", "Save", QKeySequence::Save, Qt::WindowShortcut, this,
                         &CompareStrainsWindow::Save);
    printAction_ = Action(this, "actPrint", "Print", QKeySequence::Print, Qt::WindowShortcut, this,
                          &CompareStrainsWindow::Print);
    undoRemoveAction_ = Action(this, "actUndoRemove", "Undo remove", QKeySequence::Undo,
                               Qt::WindowShortcut, this, &CompareStrainsWindow::UndoRemove);

    // The table's own, in its context menu (the context-menu key opens it)
    // and by their keys while it has the focus.
    Action(table_, "actMakeReference", "Make this dataset the reference", {}, Qt::WidgetShortcut, this,
           &CompareStrainsWindow::MakeSelectedTheReference);
    // F2 is the table's own key for editing a cell, which it takes before
    // any shortcut: the window's filter gives it to the rename instead.
    Action(table_, "actRename", "Rename this dataset...\tF2", {}, Qt::WidgetShortcut, this,
           &CompareStrainsWindow::RenameSelected);
    table_->installEventFilter(this);
    moveUpAction_ = Action(table_, "actMoveUp", "Move up", QKeySequence(Qt::ALT | Qt::Key_Up),
                           Qt::WidgetShortcut, this, &CompareStrainsWindow::MoveUp);
    moveDownAction_ = Action(table_, "actMoveDown", "Move down", QKeySequence(Qt::ALT | Qt::Key_Down),
                             Qt::WidgetShortcut, this, &CompareStrainsWindow::MoveDown);
    removeDatasetAction_ =
        Action(table_, "actRemoveDataset", "Remove this dataset", QKeySequence::Delete,
               Qt::WidgetShortcut, this, &CompareStrainsWindow::RemoveSelected);
    table_->setContextMenuPolicy(Qt::ActionsContextMenu);

    // The buttons of these commands press them.
    const std::pair<QPushButton*, QAction*> pressed[] = {
        {addFilesButton_, addFilesAction_},    {saveButton_, saveAction_},
        {printButton_, printAction_},          {undoRemoveButton_, undoRemoveAction_},
        {removeButton_, removeDatasetAction_}, {moveUpButton_, moveUpAction_},
        {moveDownButton_, moveDownAction_}};
    for (const auto& [button, action] : pressed) PressesAction(button, action);
}

void CompareStrainsWindow::SetTabOrder() {
    const QWidget* order[] = {addFilesButton_,
                              addTableButton_,
                              addMainDataButton_,
                              removeButton_,
                              removeAllButton_,
                              undoRemoveButton_,
                              moveUpButton_,
                              moveDownButton_,
                              referenceBox_,
                              levelsBox_,
                              modelBox_,
                              fitBox_,
                              heterogeneityBox_,
                              limitsBox_,
                              measureBox_,
                              synergistBox_,
                              table_,
                              tests_,
                              testsViewButton_,
                              chart_,
                              chartViewButton_,
                              saveButton_,
                              saveWorkbookButton_,
                              saveDataFileButton_,
                              printButton_,
                              mainFormButton_};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
    }
}

int CompareStrainsWindow::SelectedDataset() const {
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->row();
}

void CompareStrainsWindow::ShowComparison(int select, bool datasetsChanged) {
    filling_ = true;
    const StrainSet& set = logic_.Set();
    referenceBox_->clear();
    for (const Strain& strain : set.Strains()) referenceBox_->addItem(Q(strain.label));
    referenceBox_->setCurrentIndex(set.ReferenceIndex());
    levelsBox_->setText(Q(logic_.LevelsText()));
    modelBox_->setCurrentIndex(static_cast<int>(logic_.Model()));
    fitBox_->setCurrentIndex(static_cast<int>(logic_.Fit()));
    heterogeneityBox_->setCurrentIndex(static_cast<int>(logic_.Heterogeneity()));
    limitsBox_->setCurrentIndex(static_cast<int>(logic_.Limits()));
    measureBox_->setCurrentIndex(static_cast<int>(logic_.Measure()));
    // The levels' caption in the words of the measure, its Alt key kept.
    levelsLabel_->setText("&" + Q(logic_.LevelsCaption()));
    levelsBox_->setAccessibleName(Q(logic_.LevelsCaption()).remove(" (%):"));
    ShowTable(select, datasetsChanged);
    filling_ = false;
    ShowSelection();
    ShowChart();
}

void CompareStrainsWindow::ShowSelection() {
    ShowSynergist();
    ShowTestsArea();
    ApplyButtons();
}

void CompareStrainsWindow::ShowSynergist() {
    const bool filling = filling_;
    filling_ = true;
    const CompareStrainsLogic::SynergistChoices choices = logic_.SynergistChoicesOf(SelectedDataset());
    synergistBox_->clear();
    for (const std::string& name : choices.names) synergistBox_->addItem(Q(name));
    synergistBox_->setCurrentIndex(choices.names.empty() ? -1 : choices.chosen);
    synergistBox_->setEnabled(choices.names.size() > 1);
    filling_ = filling;
}

void CompareStrainsWindow::ShowTestsArea() {
    const char* caption = showingLimits_ ? kShowTests : kShowLimitsCompared;
    testsViewButton_->setText(caption);
    testsViewButton_->setAccessibleName(Spoken(caption));
    tests_->setLineWrapMode(showingLimits_ ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    tests_->setAccessibleName(showingLimits_ ? "Limits compared" : "Tests");
    tests_->setPlainText(
        Q(showingLimits_ ? logic_.LimitsComparison(SelectedDataset()) : logic_.TestsText()));
}

void CompareStrainsWindow::ShowTable(int select, bool datasetsChanged) {
    const StrainTableTexts& table = logic_.Table();
    const int rows = static_cast<int>(table.rows.size());
    const int columns = static_cast<int>(table.header.size());
    // Refilled in place: the selection goes while its cells still exist, and
    // the cells that stay are written over, so that a screen reader is never
    // told of a cell that has gone.
    table_->clearSelection();
    table_->setCurrentItem(nullptr);
    table_->setRowCount(rows);
    table_->setColumnCount(columns);
    QStringList header;
    for (const std::string& name : table.header) header << Q(name);
    table_->setHorizontalHeaderLabels(header);
    for (int row = 0; row < rows; ++row) {
        const std::string& name = table.names[static_cast<std::size_t>(row)];
        auto* heading = new QTableWidgetItem(Q(name));
        heading->setToolTip(Q(name));
        table_->setVerticalHeaderItem(row, heading);
        const std::vector<StrainTableCell>& cells = table.rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < columns; ++column) {
            const StrainTableCell& cell = cells[static_cast<std::size_t>(column)];
            QTableWidgetItem* item = table_->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                table_->setItem(row, column, item);
            }
            item->setText(Q(cell.text));
            const QString details = CellDetails(cell);
            item->setToolTip(details);
            item->setData(Qt::AccessibleDescriptionRole, details);
        }
    }
    table_->resizeColumnsToContents();
    for (int column = 0; column < columns; ++column) {
        table_->setColumnWidth(column, std::min(table_->columnWidth(column), 280));
    }
    tableNote_->setVisible(table.anyUnreliable);
    if (datasetsChanged) table_->horizontalScrollBar()->setValue(0);
    if (select >= 0 && select < rows) table_->selectRow(select);
}

void CompareStrainsWindow::ShowChart() {
    const StrainChart chart =
        MakeStrainChart(logic_.Set(), logic_.Rows(), view_, logic_.Looks(), logic_.Measure());
    chart_->ShowChart(DrawStrainChart(chart), chart.title);
    chart_->setAccessibleDescription(
        Q(StrainChartDescription(chart, logic_.Set(), logic_.Rows(), logic_.NotFittedTexts())));
    chart_->SetSuggestedImagePath(Q(logic_.SuggestedPath("strains-chart.png")));
    const char* caption = view_ == StrainChartView::Lines ? kShowMortalityView : kShowLinesView;
    chartViewButton_->setText(caption);
    chartViewButton_->setAccessibleName(Spoken(caption));
}

void CompareStrainsWindow::ApplyButtons() {
    const CompareButtons buttons = logic_.Buttons(mainSession_.Shown().current, SelectedDataset());
    // A command with keys is set on its action, which its button follows.
    addFilesAction_->setEnabled(buttons.addFiles);
    addMainDataButton_->setEnabled(buttons.addMainData);
    removeDatasetAction_->setEnabled(buttons.remove);
    removeAllButton_->setEnabled(buttons.removeAll);
    undoRemoveAction_->setEnabled(buttons.undo);
    moveUpAction_->setEnabled(buttons.moveUp);
    moveDownAction_->setEnabled(buttons.moveDown);
    referenceBox_->setEnabled(buttons.reference);
    chartViewButton_->setEnabled(buttons.chartView);
    saveAction_->setEnabled(buttons.save);
    addTableButton_->setEnabled(buttons.addTable);
    saveWorkbookButton_->setEnabled(buttons.saveWorkbook);
    saveDataFileButton_->setEnabled(buttons.saveDataFile);
    if (SelectedDataset() >= 0) {
        const std::string problem = logic_.DataFileProblem(SelectedDataset());
        saveDataFileButton_->setToolTip(
            problem.empty() ? QString("Save the selected dataset as a data file of the program's format")
                            : Q(problem));
    }
    // A report to print once there is one to save.
    printAction_->setEnabled(buttons.save);
    // A greyed-out add button says why in its tooltip.
    const CompareAddTips tips = logic_.AddTips(mainSession_);
    addFilesButton_->setToolTip(Q(tips.addFiles));
    addMainDataButton_->setToolTip(Q(tips.addMainData));
    if (!tips.status.empty()) ShowStatus(Q(tips.status));
}

void CompareStrainsWindow::ShowStatus(const QString& text) {
    status_->setText(text);
    // A label that shows a message is named by it.
    status_->setAccessibleName(text);
}

void CompareStrainsWindow::ShowMessage(const CompareMessage& message, const QString& title) {
    if (message.Empty()) return;
    dialogs_.MessageBox(this, Q(message.text), title,
                        message.warning ? MessageIcon::Warning : MessageIcon::Information);
}

void CompareStrainsWindow::UseFolderOf(const QString& path) {
    logic_.UseFolderOf(Path(path));
    chart_->SetSuggestedImagePath(Q(logic_.SuggestedPath("strains-chart.png")));
}

void CompareStrainsWindow::AddFiles() {
    if (!addFilesButton_->isEnabled()) return;
    const QStringList paths =
        dialogs_.OpenFileNames(this, "Add data files", kDataFileFilter, Native(logic_.Folder()));
    if (paths.isEmpty()) return;
    UseFolderOf(paths.front());
    std::vector<std::string> files;
    for (const QString& path : paths) files.push_back(Path(path));
    const int before = logic_.Set().Size();
    const CompareMessage message = logic_.AddFiles(files);
    const int added = logic_.Set().Size() - before;
    ShowComparison(added > 0 ? logic_.Set().Size() - 1 : SelectedDataset(), added > 0);
    if (added > 0) {
        ShowStatus(added == 1 ? QString("Added 1 dataset.") : QString("Added %1 datasets.").arg(added));
    }
    ApplyButtons();
    ShowMessage(message, "Add files");
}

void CompareStrainsWindow::AddTable() {
    if (!addTableButton_->isEnabled()) return;
    const QString path = dialogs_.OpenFileName(this, "Add a table",
                                               "Tables (*.csv *.tsv *.txt *.xlsx *.ods);;All files (*)");
    if (path.isEmpty()) return;
    UseFolderOf(path);
    logic_.SetTableColumns(RememberedTableColumns());
    TableImportLogic table(logic_.TableColumns());
    const std::string problem = table.Open(Path(path));
    if (!problem.empty()) {
        dialogs_.MessageBox(this, Q(problem), "Add a table", MessageIcon::Warning);
        return;
    }
    if (!dialogs_.TableColumns(this, table)) return;
    TableImport import = table.Read();
    logic_.SetTableColumns(table.Memory());
    RememberTableColumns(table.Memory());
    TakeTableDatasets(std::move(import), path);
}

void CompareStrainsWindow::TakeTableDatasets(TableImport import, const QString& path) {
    std::vector<Strain> strains = std::move(import.strains);
    if (static_cast<int>(strains.size()) > logic_.Room()) {
        QStringList labels;
        for (const Strain& strain : strains) labels << Q(strain.label);
        const std::vector<int> chosen = dialogs_.ChooseItems(
            this,
            QString(
                "The table holds %1 datasets; the comparison takes %2 more. Choose the datasets to add.")
                .arg(strains.size())
                .arg(logic_.Room()),
            "Add a table", labels, logic_.Room());
        if (chosen.empty()) {
            if (!import.message.empty())
                dialogs_.MessageBox(this, Q(import.message), "Add a table", MessageIcon::Warning);
            return;
        }
        std::vector<Strain> taken;
        for (int index : chosen) taken.push_back(std::move(strains[static_cast<std::size_t>(index)]));
        strains = std::move(taken);
    }
    const int before = logic_.Set().Size();
    CompareMessage message = logic_.AddStrains(std::move(strains), Path(path));
    const int added = logic_.Set().Size() - before;
    ShowComparison(added > 0 ? before : SelectedDataset(), added > 0);
    if (added > 0) {
        ShowStatus(added == 1 ? QString("Added 1 dataset of the table.")
                              : QString("Added %1 datasets of the table.").arg(added));
    }
    ApplyButtons();
    if (!import.message.empty()) {
        message.text = import.message + (message.text.empty() ? "" : "\n" + message.text);
        message.warning = true;
    }
    ShowMessage(message, "Add a table");
}

void CompareStrainsWindow::AddMainData() {
    if (!addMainDataButton_->isEnabled()) return;
    const int before = logic_.Set().Size();
    const CompareMessage message = logic_.AddRun(mainSession_);
    const bool added = logic_.Set().Size() > before;
    ShowComparison(added ? logic_.Set().Size() - 1 : SelectedDataset(), added);
    if (added) ShowStatus(Q("Added " + Quoted(logic_.Set().Strains().back().label, kWholeText) + "."));
    ApplyButtons();
    ShowMessage(message, "Add the main window's data");
}

void CompareStrainsWindow::RemoveSelected() {
    const int selected = SelectedDataset();
    if (selected < 0) return;
    const std::string question = logic_.RemoveQuestion(selected);
    if (!question.empty() && !dialogs_.Question(this, Q(question), "Remove the reference")) return;
    const std::string label =
        Quoted(logic_.Set().Strains()[static_cast<std::size_t>(selected)].label, kWholeText);
    logic_.Remove(selected);
    ShowComparison(std::min(selected, logic_.Set().Size() - 1), true);
    ShowStatus(Q("Removed " + label + ". Undo remove (Ctrl+Z) puts it back."));
    table_->setFocus();
}

void CompareStrainsWindow::RemoveAll() {
    const std::string question = logic_.RemoveAllQuestion();
    if (question.empty() || !dialogs_.Question(this, Q(question), "Remove all")) return;
    logic_.RemoveAll();
    ShowComparison(-1, true);
    ShowStatus("Removed every dataset. Undo remove (Ctrl+Z) puts them back.");
}

void CompareStrainsWindow::UndoRemove() {
    if (!logic_.CanUndo()) return;
    int restored = -1;
    const CompareMessage message = logic_.UndoRemove(&restored);
    ShowComparison(restored, true);
    if (restored >= 0) ShowStatus("Put back the datasets removed last.");
    ShowMessage(message, "Undo remove");
}

void CompareStrainsWindow::MoveSelected(int by) {
    const int selected = SelectedDataset();
    if (selected < 0) return;
    ShowComparison(logic_.Move(selected, by));
    table_->setFocus();
}

void CompareStrainsWindow::MoveUp() {
    MoveSelected(-1);
}

void CompareStrainsWindow::MoveDown() {
    MoveSelected(+1);
}

void CompareStrainsWindow::ChooseReference(int index) {
    if (filling_ || index < 0) return;
    logic_.SetReference(index);
    ShowComparison(SelectedDataset());
}

void CompareStrainsWindow::MakeSelectedTheReference() {
    const int selected = SelectedDataset();
    if (selected < 0) return;
    logic_.SetReference(selected);
    ShowComparison(selected);
}

void CompareStrainsWindow::RenameSelected() {
    const int selected = SelectedDataset();
    if (selected < 0) return;
    const std::string& label = logic_.Set().Strains()[static_cast<std::size_t>(selected)].label;
    const std::optional<QString> typed =
        dialogs_.InputBox(this, Q("New name of the dataset " + Quoted(label, kWholeText) + ":"),
                          "Rename dataset", Q(label));
    if (!typed) return;
    const CompareMessage message = logic_.SetLabel(selected, typed->toStdString());
    ShowComparison(selected);
    table_->setFocus();
    ShowMessage(message, "Rename dataset");
}

void CompareStrainsWindow::UseTypedLevels() {
    if (filling_) return;
    const QString typed = levelsBox_->text();
    const std::vector<double> before = logic_.Set().Levels();
    const std::string problem = logic_.SetLevels(typed.toStdString());
    // The box shows the levels in use: the new ones written plainly, or the
    // last good ones again after a bad entry.
    ShowComparison(SelectedDataset(), logic_.Set().Levels() != before);
    if (!problem.empty()) {
        dialogs_.MessageBox(this,
                            Q("LD levels " + Quoted(typed.toStdString()) + " not used: " + problem),
                            "LD levels", MessageIcon::Warning);
        levelsBox_->setFocus();
    }
}

void CompareStrainsWindow::ChooseFit() {
    if (filling_) return;
    const auto model = static_cast<ResponseModel>(modelBox_->currentIndex());
    const auto fit = static_cast<CompareFit>(fitBox_->currentIndex());
    const std::string problem = logic_.SetFit(model, fit);
    ShowComparison(SelectedDataset());
    if (!problem.empty()) dialogs_.MessageBox(this, Q(problem), kTitle, MessageIcon::Warning);
}

void CompareStrainsWindow::ChooseConventions() {
    if (filling_) return;
    const std::string problem =
        logic_.SetConventions(static_cast<ApplyHeterogeneity>(heterogeneityBox_->currentIndex()),
                              static_cast<LimitsMethod>(limitsBox_->currentIndex()));
    ShowComparison(SelectedDataset());
    if (!problem.empty()) dialogs_.MessageBox(this, Q(problem), kTitle, MessageIcon::Warning);
}

void CompareStrainsWindow::ChooseMeasure() {
    if (filling_) return;
    logic_.SetMeasure(static_cast<DoseMeasure>(measureBox_->currentIndex()));
    ShowComparison(SelectedDataset());
}

void CompareStrainsWindow::ChooseSynergist() {
    if (filling_) return;
    const int selected = SelectedDataset();
    const CompareStrainsLogic::SynergistChoices choices = logic_.SynergistChoicesOf(selected);
    const int chosen = synergistBox_->currentIndex();
    if (chosen < 0 || chosen >= static_cast<int>(choices.datasets.size())) return;
    logic_.SetWithoutSynergist(selected, choices.datasets[static_cast<std::size_t>(chosen)]);
    ShowComparison(selected);
}

void CompareStrainsWindow::SwitchTestsView() {
    showingLimits_ = !showingLimits_;
    ShowTestsArea();
}

void CompareStrainsWindow::SwitchChartView() {
    view_ = view_ == StrainChartView::Lines ? StrainChartView::Mortality : StrainChartView::Lines;
    ShowChart();
}

void CompareStrainsWindow::ChartImageSaved(const QString& path) {
    UseFolderOf(path);
    ShowStatus(QString("Saved the chart as %1.").arg(QuotedInMessage(path)));
}

void CompareStrainsWindow::Save() {
    if (!saveButton_->isEnabled()) return;
    const QString chosen =
        dialogs_.SaveFileName(this, "Save the comparison", "Text report (*.txt);;CSV table (*.csv)",
                              Native(logic_.SuggestedPath("strains.txt")));
    if (chosen.isEmpty()) return;
    UseFolderOf(chosen);
    const CompareSavePaths paths = CompareSavePathsOf(Path(chosen));
    // The dialog asked about the name chosen; the other file of the pair may exist too.
    for (const std::string& other : {paths.report, paths.table}) {
        if (other == Path(chosen) || !QFileInfo::exists(Native(other))) continue;
        if (!dialogs_.Question(this,
                               QString("%1 exists. Replace it?").arg(QuotedInMessage(Native(other))),
                               "Save the comparison"))
            return;
    }
    const std::string error = logic_.Save(paths);
    if (error.empty()) {
        const QString saved =
            QString("Saved the report %1 and the table %2.")
                .arg(QuotedInMessage(Native(paths.report)), QuotedInMessage(Native(paths.table)));
        ShowStatus(saved);
        dialogs_.MessageBox(this, saved, "Save the comparison");
    } else {
        dialogs_.MessageBox(this, Q("Nothing was saved: " + error), "Save the comparison",
                            MessageIcon::Warning);
    }
}

void CompareStrainsWindow::SaveWorkbook() {
    if (!saveWorkbookButton_->isEnabled()) return;
    const QString chosen = dialogs_.SaveFileName(this, "Save as workbook", "XLSX workbook (*.xlsx)",
                                                 Native(logic_.SuggestedPath("strains.xlsx")));
    if (chosen.isEmpty()) return;
    UseFolderOf(chosen);
    std::string path = Path(chosen);
    if (!QFileInfo(chosen).fileName().contains('.')) path += ".xlsx";
    const bool csv =
        dialogs_.Question(this,
                          "Save each sheet as a CSV file too, for R? They go beside the "
                          "workbook, its name followed by -lines.csv, -lethal-doses.csv and so on.",
                          "Save as workbook");
    const std::string error = logic_.SaveWorkbook(path, csv);
    if (error.empty()) {
        const QString saved =
            QString("Saved the workbook %1%2.")
                .arg(QuotedInMessage(Native(path)), csv ? " and its sheets as CSV files" : "");
        ShowStatus(saved);
        dialogs_.MessageBox(this, saved, "Save as workbook");
    } else {
        dialogs_.MessageBox(this, Q("Nothing was saved: " + error), "Save as workbook",
                            MessageIcon::Warning);
    }
}

void CompareStrainsWindow::SaveDataFile() {
    const int selected = SelectedDataset();
    if (!saveDataFileButton_->isEnabled() || selected < 0) return;
    const Strain& strain = logic_.Set().Strains()[static_cast<std::size_t>(selected)];
    std::string name = strain.label;
    std::replace(name.begin(), name.end(), '/', '-');
    const QString chosen = dialogs_.SaveFileName(this, "Export as data file", kDataFileFilter,
                                                 Native(logic_.SuggestedPath(name + ".txt")));
    if (chosen.isEmpty()) return;
    UseFolderOf(chosen);
    const std::string error = logic_.SaveDataFile(selected, Path(chosen));
    if (error.empty()) {
        ShowStatus(QString("Saved %1 as the data file %2.")
                       .arg(QuotedInMessage(Q(strain.label)), QuotedInMessage(chosen)));
    } else {
        dialogs_.MessageBox(this, Q("Nothing was saved: " + error), "Export as data file",
                            MessageIcon::Warning);
    }
}

void CompareStrainsWindow::Print() {
    if (!printButton_->isEnabled()) return;
    // The report on paper: the table in full, the tests and the chart with
    // its legend, on as many pages as they take.
    QTextDocument document;
    QFont font("Arial");
    font.setPointSizeF(8);
    document.setDefaultFont(font);
    document.setDefaultStyleSheet(
        "pre { font-family: 'DejaVu Sans Mono'; font-size: 7pt; }"
        "th { background-color: #e8e8e8; }");
    const StrainChart chart =
        MakeStrainChart(logic_.Set(), logic_.Rows(), view_, logic_.Looks(), logic_.Measure());
    document.addResource(QTextDocument::ImageResource, QUrl(kPrintedChartName),
                         StrainChartImage(chart, kPrintedChart, 3));
    document.setHtml(Q(logic_.PrintHtml(kPrintedChartName)));
    const QString pdf = PrintDocument(this, dialogs_, document,
                                      Native(logic_.SuggestedPath("strains.pdf")), logic_.DataFiles());
    if (!pdf.isEmpty()) {
        UseFolderOf(pdf);
        ShowStatus(QString("Saved the comparison as %1.").arg(QuotedInMessage(pdf)));
    }
}

bool CompareStrainsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F2 && key->modifiers() == Qt::NoModifier) {
            RenameSelected();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CompareStrainsWindow::BackToMainWindow() {
    navigator_.Go(this, WindowKey::MainWindow);
}

void CompareStrainsWindow::showEvent(QShowEvent* event) {
    // The main window may have completed a Run, or changed its data, since
    // this window was last shown.
    ApplyButtons();
    QWidget::showEvent(event);
    // Drawn anew at the size the window's layout gives the chart.
    ShowChart();
}

void CompareStrainsWindow::closeEvent(QCloseEvent* event) {
    // Back to the main window; the datasets stay for the next visit.
    event->accept();
    // Takes the same way back as the Main form button.
    navigator_.Go(this, WindowKey::MainWindow);
}
