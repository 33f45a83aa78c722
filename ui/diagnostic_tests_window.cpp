#include "ui/diagnostic_tests_window.h"

#include <QAction>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "charts/diagnostic_chart.h"
#include "core/discriminating_dose.h"
#include "presentation/compare_strains.h"
#include "presentation/convention_choices.h"
#include "ui/chart_widget.h"
#include "ui/diagnostic_chart_drawing.h"
#include "ui/diagnostic_tests_controls.h"
#include "ui/dialogs.h"
#include "ui/navigator.h"
#include "ui/print_support.h"
#include "ui/role_controls.h"
#include "ui/table_columns_memory.h"
#include "ui/window_key.h"
#include "ui/window_layout.h"
#include "ui/window_printer.h"

namespace {

constexpr const char* kTitle = "Diagnostic tests";
constexpr const char* kTestFileFilter = "Test tables (*.csv *.tsv *.txt *.xlsx *.ods);;All files (*)";
// A reference is a data file or a table, named as "Compare strains" names them.
constexpr const char* kReferenceFilter =
    "Data files (*.txt *.dat *.csv);;Tables (*.csv *.tsv *.txt *.xlsx *.ods);;All files (*)";
constexpr const char* kDoseTitle = "Discriminating dose";
// The window fits a 1280x720 screen with a panel and a title bar.
constexpr int kWindowWidth = 1240;
constexpr int kWindowHeight = 620;
// The figure as saved and printed, in pixels of 1/96 inch.
const QSize kSavedFigure(800, 500);
constexpr const char* kPrintedFigureName = "figure.png";

using DC = DiagnosticControl;

QPlainTextEdit* ReadOnlyText(QWidget* parent, DiagnosticControl role) {
    auto* text = Made(new QPlainTextEdit(parent), Control(role));
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setTabChangesFocus(true);
    QFont font = text->font();
    font.setPointSize(8);
    text->setFont(font);
    return text;
}

QTableView* Table(QWidget* parent, DiagnosticControl role, QStandardItemModel* model) {
    auto* table = Made(new QTableView(parent), Control(role));
    table->setModel(model);
    table->setTabKeyNavigation(false);
    table->verticalHeader()->setDefaultSectionSize(22);
    table->setWordWrap(false);
    return table;
}

// The figure drawn at `size` on an image twice as fine, white behind it.
QImage FigureImage(const DiagnosticChart& model, const QSize& size) {
    QImage image(size * 2, QImage::Format_ARGB32);
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    // Drawn by a view of its own that is never shown, at the size asked.
    QChartView view(DrawDiagnosticChart(model));
    view.setRenderHint(QPainter::Antialiasing);
    view.resize(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    view.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), view.rect());
    return image;
}

}  // namespace

DiagnosticTestsWindow::DiagnosticTestsWindow(Dialogs& dialogs, Navigator& navigator,
                                             std::function<std::optional<Dataset>()> mainRunDataset,
                                             QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      navigator_(navigator),
      mainRunDataset_(std::move(mainRunDataset)) {
    SetUpFixedWindow(this, WindowKey::DiagnosticTests, kTitle, QSize(kWindowWidth, kWindowHeight));
    SetFont(this, "Arial", 9, false);
    BuildControls();
    SetTabOrder();
    ShowGrid();
}

DiagnosticTestsWindow::~DiagnosticTestsWindow() {
    for (QObject* control : std::initializer_list<QObject*>{gridModel_, schemeBox_, figure_}) {
        control->disconnect(this);
    }
}

void DiagnosticTestsWindow::BuildControls() {
    BuildTestControls();
    figure_ = new ChartWidget(dialogs_, this);
    figure_->SetDataFiles([this] { return logic_.DataFiles(); });
    Made(figure_, Control(DC::Figure));
    figure_->setMinimumWidth(420);
    schemeText_ = ReadOnlyText(this, DC::SchemeText);
    schemeText_->setMinimumWidth(250);
    BuildDoseControls();
    saveButton_ =
        Button(this, DC::Save, "Save the report, the CSV table and the figure (PNG and SVG) (Ctrl+S)");
    printButton_ = Button(this, DC::Print, "Print the report and the figure (Ctrl+P)");
    mainFormButton_ = Button(this, DC::MainForm, "Go back to the main window");
    status_ = Made(new QLabel(this), Control(DC::Status));
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    setLayout(BuildLayout());
    ConnectControls();
}

void DiagnosticTestsWindow::BuildTestControls() {
    addFileButton_ = Button(this, DC::AddFile,
                            "Add the tests of a table (CSV, XLSX or ODS), one row per batch (Ctrl+O)");
    addRowButton_ = Button(this, DC::AddRow, "Add an empty row for a test");
    removeRowButton_ = Button(this, DC::RemoveRow, "Remove the row selected in the grid");
    clearButton_ = Button(this, DC::Clear, "Remove every test");
    schemeBox_ = ChoiceBox(this, DC::Scheme, SchemeChoiceNames(),
                           "The rules the tests are judged by; a scheme file holds a programme's own");

    gridModel_ = new QStandardItemModel(this);
    QStringList headers;
    for (const char* name : kDiagnosticGridNames) headers << name;
    headers[5] += " (dead/exposed)";
    headers[6] += " (dead/exposed)";
    headers[8] += " (dead/exposed)";
    headers[9] += " (dead/exposed)";
    gridModel_->setHorizontalHeaderLabels(headers);
    grid_ = Table(this, DC::Grid, gridModel_);
    grid_->setToolTip("One test a row; batches as dead/exposed, such as 24/25 25/25 23/25 25/25");
    resultsModel_ = new QStandardItemModel(this);
    results_ = Table(this, DC::Results, resultsModel_);
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void DiagnosticTestsWindow::BuildDoseControls() {
    referenceFileButton_ =
        Button(this, DC::ReferenceFile,
               "The discriminating dose of a susceptible strain's data file, or of a dataset of a "
               "table (CSV, TSV, XLSX or ODS)");
    mainRunButton_ =
        Button(this, DC::MainRun, "The discriminating dose of the data of the main window's last Run");
    levelBox_ = Made(new QLineEdit("99", this), Control(DC::Level));
    levelBox_->setFixedWidth(60);
    timesBox_ = Made(new QLineEdit("2", this), Control(DC::Times));
    timesBox_->setFixedWidth(50);
    modelBox_ = Made(new QComboBox(this), Control(DC::Model));
    for (const std::string& name : CompareModelChoices()) modelBox_->addItem(Q(name));
    fitBox_ = Made(new QComboBox(this), Control(DC::Fit));
    for (const std::string& name : CompareFitChoices()) fitBox_->addItem(Q(name));
    heterogeneityBox_ =
        ChoiceBox(this, DC::Heterogeneity, HeterogeneityChoices(),
                  "When the limits take the heterogeneity factor h = chi-square / df: when "
                  "the chi-square is significant, whenever h exceeds 1, or never");
    limitsBox_ =
        ChoiceBox(this, DC::Limits, LimitsChoices(),
                  "How the 95 % limits are found (profile likelihood for the maximum-likelihood "
                  "fits)");
    measureBox_ = ChoiceBox(this, DC::Measure, MeasureChoices(),
                            "What the reference's dose axis is: a dose (LD), a concentration (LC) or an "
                            "exposure time (LT)");
    connect(measureBox_, &QComboBox::currentIndexChanged, this, &DiagnosticTestsWindow::ChooseMeasure);
    dose_ = ReadOnlyText(this, DC::Dose);
    // A level or a multiple is taken once it is typed, not at each key.
    for (QLineEdit* edit : {levelBox_, timesBox_})
        connect(edit, &QLineEdit::editingFinished, this, &DiagnosticTestsWindow::DoseAgain);
    for (QComboBox* choice : {modelBox_, fitBox_, heterogeneityBox_, limitsBox_, measureBox_})
        connect(choice, &QComboBox::currentIndexChanged, this, &DiagnosticTestsWindow::DoseAgain);
}

void DiagnosticTestsWindow::ConnectControls() {
    addFileAction_ = MakeCommand(this, addFileButton_, "actAddTestFile", QKeySequence::Open);
    saveAction_ = MakeCommand(this, saveButton_, "actSave", QKeySequence::Save);
    printAction_ = MakeCommand(this, printButton_, "actPrint", QKeySequence::Print);
    connect(addFileAction_, &QAction::triggered, this, &DiagnosticTestsWindow::AddFile);
    connect(saveAction_, &QAction::triggered, this, &DiagnosticTestsWindow::Save);
    connect(printAction_, &QAction::triggered, this, &DiagnosticTestsWindow::Print);
    connect(addRowButton_, &QPushButton::clicked, this, &DiagnosticTestsWindow::AddRow);
    connect(removeRowButton_, &QPushButton::clicked, this, &DiagnosticTestsWindow::RemoveRow);
    connect(clearButton_, &QPushButton::clicked, this, &DiagnosticTestsWindow::ClearTests);
    connect(schemeBox_, &QComboBox::activated, this, &DiagnosticTestsWindow::ChooseScheme);
    connect(gridModel_, &QStandardItemModel::itemChanged, this,
            [this](QStandardItem* item) { CellEdited(item->row(), item->column()); });
    connect(referenceFileButton_, &QPushButton::clicked, this,
            &DiagnosticTestsWindow::DoseFromReferenceFile);
    connect(mainRunButton_, &QPushButton::clicked, this, &DiagnosticTestsWindow::DoseFromMainRun);
    connect(mainFormButton_, &QPushButton::clicked, this, &DiagnosticTestsWindow::BackToMainWindow);
    connect(figure_, &ChartWidget::imageSaved, this, [this](const QString& path) {
        ShowStatus(QString("Saved the figure as %1.").arg(QuotedInMessage(path)));
    });
}

QLayout* DiagnosticTestsWindow::BuildLayout() {
    // The tests' buttons and the scheme along the top; the grid and the
    // results on the left, the figure, the scheme's rules and the
    // discriminating dose on the right; the window's buttons at the bottom.
    auto* top = new QHBoxLayout;
    for (QPushButton* b : {addFileButton_, addRowButton_, removeRowButton_, clearButton_})
        top->addWidget(b);
    top->addSpacing(20);
    top->addWidget(Label(this, DC::SchemeLabel, schemeBox_));
    top->addWidget(schemeBox_);
    top->addStretch(1);

    auto* left = new QSplitter(Qt::Vertical, this);
    left->addWidget(grid_);
    left->addWidget(results_);
    left->setChildrenCollapsible(false);

    auto* doseChoices = new QGridLayout;
    doseChoices->addWidget(referenceFileButton_, 0, 0, 1, 2);
    doseChoices->addWidget(mainRunButton_, 0, 2, 1, 2);
    levelLabel_ = Label(this, DC::LevelLabel, levelBox_);
    doseChoices->addWidget(levelLabel_, 1, 0);
    doseChoices->addWidget(levelBox_, 1, 1);
    doseChoices->addWidget(Label(this, DC::TimesLabel, timesBox_), 1, 2);
    doseChoices->addWidget(timesBox_, 1, 3);
    doseChoices->addWidget(Label(this, DC::ModelLabel, modelBox_), 2, 0);
    doseChoices->addWidget(modelBox_, 2, 1);
    doseChoices->addWidget(Label(this, DC::FitLabel, fitBox_), 2, 2);
    doseChoices->addWidget(fitBox_, 2, 3);
    doseChoices->addWidget(Label(this, DC::HeterogeneityLabel, heterogeneityBox_), 3, 0, 1, 2);
    doseChoices->addWidget(heterogeneityBox_, 3, 2, 1, 2);
    doseChoices->addWidget(Label(this, DC::LimitsLabel, limitsBox_), 4, 0);
    doseChoices->addWidget(limitsBox_, 4, 1);
    doseChoices->addWidget(Label(this, DC::MeasureLabel, measureBox_), 4, 2);
    doseChoices->addWidget(measureBox_, 4, 3);
    auto* doseBox = new QWidget(this);
    auto* doseLayout = new QVBoxLayout(doseBox);
    doseLayout->setContentsMargins(0, 0, 0, 0);
    doseLayout->addLayout(doseChoices);
    doseLayout->addWidget(dose_, 1);

    auto* below = new QSplitter(Qt::Horizontal, this);
    below->addWidget(schemeText_);
    below->addWidget(doseBox);
    auto* right = new QSplitter(Qt::Vertical, this);
    right->addWidget(figure_);
    right->addWidget(below);
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 2);
    right->setSizes({360, 190});
    below->setSizes({290, 330});

    auto* middle = new QSplitter(Qt::Horizontal, this);
    middle->addWidget(left);
    middle->addWidget(right);
    middle->setSizes({640, 580});

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {saveButton_, printButton_, mainFormButton_}) {
        b->setMinimumWidth(120);
        buttons->addWidget(b);
    }
    buttons->addSpacing(16);
    buttons->addWidget(status_, 1);

    auto* whole = new QVBoxLayout;
    whole->setContentsMargins(10, 10, 10, 10);
    whole->addLayout(top);
    whole->addWidget(middle, 1);
    whole->addLayout(buttons);
    return whole;
}

void DiagnosticTestsWindow::SetTabOrder() {
    QWidget* order[] = {addFileButton_,
                        addRowButton_,
                        removeRowButton_,
                        clearButton_,
                        schemeBox_,
                        grid_,
                        results_,
                        figure_,
                        schemeText_,
                        referenceFileButton_,
                        mainRunButton_,
                        levelBox_,
                        timesBox_,
                        modelBox_,
                        fitBox_,
                        heterogeneityBox_,
                        limitsBox_,
                        measureBox_,
                        dose_,
                        saveButton_,
                        printButton_,
                        mainFormButton_};
    for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void DiagnosticTestsWindow::ShowGrid() {
    filling_ = true;
    const std::vector<DiagnosticGridRow>& grid = logic_.Grid();
    gridModel_->setRowCount(static_cast<int>(grid.size()));
    for (int row = 0; row < static_cast<int>(grid.size()); ++row) {
        for (int column = 0; column < kDiagnosticGridColumns; ++column) {
            const QString text =
                Q(grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]);
            QStandardItem* item = gridModel_->item(row, column);
            if (!item) {
                item = new QStandardItem;
                gridModel_->setItem(row, column, item);
            }
            item->setText(text);
            item->setData(QString("%1, row %2").arg(kDiagnosticGridNames[column]).arg(row + 1),
                          Qt::AccessibleDescriptionRole);
        }
    }
    filling_ = false;
    grid_->resizeColumnsToContents();
    ShowResults();
}

void DiagnosticTestsWindow::ShowResults() {
    const std::vector<DiagnosticResultRow>& rows = logic_.Results();
    // Refilled in place: the cells that stay are written over, so that a
    // screen reader is never told of a cell that has gone.
    if (resultsModel_->columnCount() != kDiagnosticResultColumnCount) {
        QStringList headers;
        for (const char* name : kDiagnosticResultColumns) headers << name;
        resultsModel_->setHorizontalHeaderLabels(headers);
    }
    resultsModel_->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const DiagnosticResultRow& result = rows[static_cast<std::size_t>(row)];
        const int gridRow = logic_.ResultGridRows()[static_cast<std::size_t>(row)] + 1;
        resultsModel_->setVerticalHeaderItem(row, new QStandardItem(QString::number(gridRow)));
        for (int column = 0; column < kDiagnosticResultColumnCount; ++column) {
            QStandardItem* item = resultsModel_->item(row, column);
            if (!item) {
                item = new QStandardItem;
                resultsModel_->setItem(row, column, item);
            }
            item->setText(Q(result.cells[static_cast<std::size_t>(column)]));
            item->setToolTip(item->text());
            item->setData(QString("%1 of row %2").arg(kDiagnosticResultColumns[column]).arg(gridRow),
                          Qt::AccessibleDescriptionRole);
        }
    }
    results_->resizeColumnsToContents();
    for (int column = 0; column < kDiagnosticResultColumnCount; ++column) {
        results_->setColumnWidth(column, std::min(results_->columnWidth(column), 260));
    }
    schemeText_->setPlainText(Q(logic_.SchemeSummary()));
    const DiagnosticChart chart = MakeDiagnosticChart(logic_.Analysis(), logic_.CategoryWords());
    figure_->ShowChart(DrawDiagnosticChart(chart), chart.title);
    figure_->setAccessibleDescription(Q(DiagnosticChartDescription(chart)));
    figure_->SetSuggestedImagePath(Q(logic_.SuggestedPath("diagnostic-figure.png")));
    saveAction_->setEnabled(logic_.CanSave());
    printAction_->setEnabled(logic_.CanSave());
    removeRowButton_->setEnabled(SelectedGridRow() >= 0 || logic_.Grid().size() > 1);
}

void DiagnosticTestsWindow::ShowStatus(const QString& text) {
    status_->setText(text);
    status_->setAccessibleName(text);
}

void DiagnosticTestsWindow::ShowMessage(const DiagnosticMessage& message, const QString& title) {
    if (message.Empty()) return;
    dialogs_.MessageBox(this, Q(message.text), title,
                        message.warning ? MessageIcon::Warning : MessageIcon::Information);
}

int DiagnosticTestsWindow::SelectedGridRow() const {
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DiagnosticTestsWindow::AddFile() {
    const QString path =
        dialogs_.OpenFileNames(this, "Add a file of tests", kTestFileFilter, Native(logic_.Folder()))
            .value(0);
    if (path.isEmpty()) return;
    logic_.UseFolderOf(Path(path));
    const std::size_t before = logic_.Analysis().tests.size();
    const DiagnosticMessage message = logic_.AddFile(Path(path));
    ShowGrid();
    const std::size_t added =
        logic_.Analysis().tests.size() - std::min(before, logic_.Analysis().tests.size());
    if (!message.warning || added > 0) {
        ShowStatus(QString("Read %1 from %2.")
                       .arg(added == 1 ? QString("1 test") : QString("%1 tests").arg(added),
                            QuotedInMessage(path)));
    }
    ShowMessage(message, "Add a file of tests");
}

void DiagnosticTestsWindow::AddRow() {
    const int row = logic_.AddRow();
    ShowGrid();
    grid_->setCurrentIndex(gridModel_->index(row, 0));
    grid_->setFocus();
}

void DiagnosticTestsWindow::RemoveRow() {
    const int row = SelectedGridRow();
    logic_.RemoveRow(row >= 0 ? row : static_cast<int>(logic_.Grid().size()) - 1);
    ShowGrid();
}

void DiagnosticTestsWindow::ClearTests() {
    if (!dialogs_.Question(this, "Remove every test of the grid?", "Clear")) return;
    logic_.Clear();
    ShowGrid();
    ShowStatus("Removed every test.");
}

void DiagnosticTestsWindow::ChooseScheme(int index) {
    if (index == static_cast<int>(SchemeChoice::File)) {
        const QString path =
            dialogs_.OpenFileName(this, "Read a scheme", "Schemes (*.scheme *.txt);;All files (*)");
        if (!path.isEmpty()) ShowMessage(logic_.LoadScheme(Path(path)), "Scheme");
    } else {
        logic_.ChooseScheme(static_cast<SchemeChoice>(index));
    }
    schemeBox_->setCurrentIndex(static_cast<int>(logic_.Scheme()));
    ShowResults();
}

void DiagnosticTestsWindow::CellEdited(int row, int column) {
    if (filling_) return;
    logic_.SetCell(row, column, gridModel_->item(row, column)->text().toStdString());
    ShowResults();
}

FitChoice DiagnosticTestsWindow::DoseChoice() const {
    FitChoice choice = FitChoiceOf(static_cast<ResponseModel>(modelBox_->currentIndex()),
                                   static_cast<CompareFit>(fitBox_->currentIndex()));
    choice.heterogeneity = static_cast<ApplyHeterogeneity>(heterogeneityBox_->currentIndex());
    choice.limits = static_cast<LimitsMethod>(limitsBox_->currentIndex());
    return choice;
}

DoseMeasure DiagnosticTestsWindow::Measure() const {
    return static_cast<DoseMeasure>(measureBox_->currentIndex());
}

void DiagnosticTestsWindow::ChooseMeasure() {
    const QString prefix = MeasureOf(Measure()).prefix;
    levelLabel_->setText(prefix + " le&vel (%):");
    levelBox_->setAccessibleName(prefix + " level");
}

void DiagnosticTestsWindow::ShowDose(const DiscriminatingDoseTexts& dose) {
    if (!dose.Ok()) {
        dialogs_.MessageBox(this, Q(dose.problem), kDoseTitle, MessageIcon::Warning);
        return;
    }
    dose_->setPlainText(Q(dose.text));
    QString last;
    for (const QString& line : Q(dose.text).split('\n')) {
        if (line.trimmed().startsWith("Discriminating ")) last = line.trimmed();
    }
    dose_->setAccessibleDescription(last);
    ShowStatus(last);
}

void DiagnosticTestsWindow::DoseFromReferenceFile() {
    const QString path = dialogs_
                             .OpenFileNames(this, "The susceptible strain's data file or table",
                                            kReferenceFilter, Native(logic_.Folder()))
                             .value(0);
    if (path.isEmpty()) return;
    if (DiagnosticTestsLogic::IsReferenceTable(Path(path))) {
        DoseFromTable(path);
        return;
    }
    ShowDose(logic_.DoseFromFile(Path(path), DoseChoice(), levelBox_->text().toStdString(),
                                 timesBox_->text().toStdString(), Measure()));
}

void DiagnosticTestsWindow::DoseFromTable(const QString& path) {
    TableImportLogic table(RememberedTableColumns());
    const std::string problem = table.Open(Path(path));
    if (!problem.empty()) {
        dialogs_.MessageBox(this, Q(problem), kDoseTitle, MessageIcon::Warning);
        return;
    }
    if (!dialogs_.TableColumns(this, table)) return;
    const TableImport import = table.Read();
    RememberTableColumns(table.Memory());
    const std::string none = DiagnosticTestsLogic::TableDoseProblem(import, Path(path));
    if (!none.empty()) {
        dialogs_.MessageBox(this, Q(none), kDoseTitle, MessageIcon::Warning);
        return;
    }
    std::size_t chosen = 0;
    if (import.strains.size() > 1) {
        QStringList labels;
        for (const Strain& strain : import.strains) labels << Q(strain.label);
        const std::vector<int> picked = dialogs_.ChooseItems(
            this,
            QString("The table holds %1 datasets. Choose the one to take the discriminating dose from.")
                .arg(import.strains.size()),
            kDoseTitle, labels, 1);
        if (picked.empty()) {
            if (!import.message.empty())
                dialogs_.MessageBox(this, Q(import.message), kDoseTitle, MessageIcon::Warning);
            return;
        }
        chosen = static_cast<std::size_t>(picked.front());
    }
    ShowDose(logic_.DoseFromTable(import.strains[chosen], Path(path), DoseChoice(),
                                  levelBox_->text().toStdString(), timesBox_->text().toStdString(),
                                  Measure()));
    if (!import.message.empty())
        dialogs_.MessageBox(this, Q(import.message), kDoseTitle, MessageIcon::Warning);
}

void DiagnosticTestsWindow::DoseFromMainRun() {
    const std::optional<Dataset> dataset = mainRunDataset_ ? mainRunDataset_() : std::nullopt;
    if (!dataset) {
        dialogs_.MessageBox(this, "The main window shows no completed Run: Run its data first.",
                            kDoseTitle, MessageIcon::Warning);
        return;
    }
    ShowDose(logic_.DoseFromMainRun(*dataset, DoseChoice(), levelBox_->text().toStdString(),
                                    timesBox_->text().toStdString(), Measure()));
}

void DiagnosticTestsWindow::DoseAgain() {
    if (!logic_.HasDoseReference()) return;
    const DiscriminatingDoseTexts dose = logic_.DoseAgain(DoseChoice(), levelBox_->text().toStdString(),
                                                          timesBox_->text().toStdString(), Measure());
    // The text stands beside the boxes as the dose by them: one the boxes
    // now refuse goes rather than stay under a caption it no longer matches.
    if (!dose.Ok()) {
        dose_->clear();
        dose_->setAccessibleDescription("");
        ShowStatus(Q(dose.problem));
    }
    ShowDose(dose);
}

void DiagnosticTestsWindow::Save() {
    if (!logic_.CanSave()) return;
    const QString chosen = dialogs_.SaveFileName(this, "Save the diagnostic tests",
                                                 "Text report (*.txt);;CSV table (*.csv)",
                                                 Native(logic_.SuggestedPath("diagnostic-tests.txt")));
    if (chosen.isEmpty()) return;
    logic_.UseFolderOf(Path(chosen));
    const DiagnosticSavePaths paths = DiagnosticSavePathsOf(Path(chosen));
    for (const std::string& other : {paths.report, paths.table, paths.png, paths.svg}) {
        if (other == Path(chosen) || !QFileInfo::exists(Native(other))) continue;
        if (!dialogs_.Question(this,
                               QString("%1 exists. Replace it?").arg(QuotedInMessage(Native(other))),
                               "Save the diagnostic tests"))
            return;
    }
    const DiagnosticChart chart = MakeDiagnosticChart(logic_.Analysis(), logic_.CategoryWords());
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        FigureImage(chart, kSavedFigure).save(&buffer, "PNG");
    }
    QByteArray svg;
    QString problem;
    if (const PrintSupport* printing = LoadPrintSupport(&problem)) {
        QBuffer buffer(&svg);
        buffer.open(QIODevice::WriteOnly);
        const QString title = Q(chart.title);
        const QString description = Q(DiagnosticChartDescription(chart));
        struct Drawing {
            const DiagnosticChart* model;
        } drawing{&chart};
        printing->writeSvg(
            &buffer, &kSavedFigure, &title, &description,
            [](QPainter* painter, void* context) {
                const QImage image = FigureImage(*static_cast<Drawing*>(context)->model, kSavedFigure);
                painter->drawImage(QRectF(QPointF(0, 0), QSizeF(kSavedFigure)), image);
            },
            &drawing);
    }
    if (svg.isEmpty()) {
        dialogs_.MessageBox(this, "Nothing was saved: the SVG figure could not be drawn: " + problem,
                            "Save the diagnostic tests", MessageIcon::Warning);
        return;
    }
    const std::string error = logic_.Save(paths, png.toStdString(), svg.toStdString());
    if (error.empty()) {
        const QString saved =
            QString("Saved the report %1, the table %2 and the figure %3 and %4.")
                .arg(QuotedInMessage(Native(paths.report)), QuotedInMessage(Native(paths.table)),
                     QuotedInMessage(Native(paths.png)), QuotedInMessage(Native(paths.svg)));
        ShowStatus(saved);
        dialogs_.MessageBox(this, saved, "Save the diagnostic tests");
    } else {
        dialogs_.MessageBox(this, Q("Nothing was saved: " + error), "Save the diagnostic tests",
                            MessageIcon::Warning);
    }
}

void DiagnosticTestsWindow::Print() {
    if (!logic_.CanSave()) return;
    QTextDocument document;
    document.setDefaultStyleSheet("pre { font-family: 'DejaVu Sans Mono'; font-size: 7pt; }");
    const DiagnosticChart chart = MakeDiagnosticChart(logic_.Analysis(), logic_.CategoryWords());
    document.addResource(QTextDocument::ImageResource, QUrl(kPrintedFigureName),
                         FigureImage(chart, kSavedFigure));
    document.setHtml(Q(logic_.PrintHtml(kPrintedFigureName)));
    const QString pdf =
        PrintDocument(this, dialogs_, document, Native(logic_.SuggestedPath("diagnostic-tests.pdf")),
                      logic_.DataFiles());
    if (!pdf.isEmpty()) ShowStatus(QString("Saved the report as %1.").arg(QuotedInMessage(pdf)));
}

void DiagnosticTestsWindow::BackToMainWindow() {
    navigator_.Go(this, WindowKey::MainWindow);
}

void DiagnosticTestsWindow::showEvent(QShowEvent* event) {
    mainRunButton_->setEnabled(mainRunDataset_ && mainRunDataset_().has_value());
    QWidget::showEvent(event);
    ShowResults();
}

void DiagnosticTestsWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    navigator_.Go(this, WindowKey::MainWindow);
}
