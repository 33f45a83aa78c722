#include "ui/compare_strains_window.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QAction>
#include <QChart>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QShortcut>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

#include "ui/chart_widget.h"
#include "ui/compare_strains_controls.h"
#include "ui/dialogs.h"
#include "ui/navigator.h"
#include "ui/program_windows.h"
#include "ui/window_layout.h"
#include "ui/window_printer.h"

namespace {

constexpr const char* kTitle = "Compare strains";
constexpr const char* kDataFileFilter = "Data files (*.txt *.dat *.csv);;All files (*)";
// The window fits a 1280x720 screen with a panel and a title bar.
constexpr int kWindowWidth = 1240;
constexpr int kWindowHeight = 620;
constexpr int kChartWidth = 500;

using enum CompareControl;

QString Native(const std::string& path) { return QFile::decodeName(path.c_str()); }
std::string Path(const QString& path) { return QFile::encodeName(path).toStdString(); }

QColor Colour(const ChartColour& colour) { return QColor(colour.red, colour.green, colour.blue); }

QScatterSeries::MarkerShape Shape(StrainMarker marker) {
    switch (marker) {
    case StrainMarker::Circle: return QScatterSeries::MarkerShapeCircle;
    case StrainMarker::Square: return QScatterSeries::MarkerShapeRectangle;
    case StrainMarker::Triangle: return QScatterSeries::MarkerShapeTriangle;
    case StrainMarker::Diamond: return QScatterSeries::MarkerShapeRotatedRectangle;
    case StrainMarker::Star: return QScatterSeries::MarkerShapeStar;
    case StrainMarker::Pentagon: return QScatterSeries::MarkerShapePentagon;
    }
    return QScatterSeries::MarkerShapeCircle;
}

// The smallest and largest x and y of every point and line of the chart.
struct Extent {
    double xMin = std::numeric_limits<double>::infinity();
    double xMax = -std::numeric_limits<double>::infinity();
    double yMin = std::numeric_limits<double>::infinity();
    double yMax = -std::numeric_limits<double>::infinity();

    void Take(const ChartPoint& p) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    bool Empty() const { return !(xMin <= xMax); }
};

QFont AxisFont(double points) {
    QFont font("Arial");
    font.setPointSizeF(points);
    return font;
}

QChart* DrawStrainChart(const StrainChart& model) {
    auto* chart = new QChart;
    chart->setTitle(Q(model.title));
    chart->setTitleFont(AxisFont(10));
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 8, 4));
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
    chart->legend()->setFont(AxisFont(8));

    if (model.series.empty()) {
        // Nothing to draw yet: no axes that would mean nothing.
        chart->setTitle("Add datasets to see their lines here");
        chart->legend()->hide();
        return chart;
    }

    Extent extent;
    for (const StrainChartSeries& s : model.series) {
        for (const ChartPoint& p : s.points) extent.Take(p);
        for (const ChartPoint& p : s.line) extent.Take(p);
    }
    if (extent.Empty()) extent = {1, 10, 0, 100};

    QAbstractAxis* x = nullptr;
    if (model.logarithmicX) {
        auto* axis = new QLogValueAxis;
        axis->setBase(10);
        axis->setLabelFormat("%g");
        axis->setRange(std::pow(10.0, std::floor(std::log10(extent.xMin))),
                       std::pow(10.0, std::ceil(std::log10(extent.xMax))));
        axis->setMinorTickCount(8);
        axis->setMinorGridLineVisible(true);
        axis->setMinorGridLinePen(QPen(QColor(225, 225, 225), 1));
        x = axis;
    } else {
        auto* axis = new QValueAxis;
        const double pad = std::max(0.05 * (extent.xMax - extent.xMin), 0.05);
        axis->setRange(extent.xMin - pad, extent.xMax + pad);
        axis->applyNiceNumbers();
        axis->setLabelFormat("%.4g");
        x = axis;
    }
    auto* y = new QValueAxis;
    if (model.view == StrainChartView::Mortality) {
        y->setRange(0, 100);
        y->setTickCount(6);
        y->setLabelFormat("%.0f");
    } else {
        const double pad = std::max(0.05 * (extent.yMax - extent.yMin), 0.1);
        y->setRange(extent.yMin - pad, extent.yMax + pad);
        y->applyNiceNumbers();
        y->setLabelFormat("%.4g");
    }
    for (QAbstractAxis* axis : {x, static_cast<QAbstractAxis*>(y)}) {
        axis->setLabelsFont(AxisFont(8));
        axis->setTitleFont(AxisFont(9));
        axis->setGridLinePen(QPen(QColor(200, 200, 200), 1));
        axis->setLinePen(QPen(Qt::black, 1));
    }
    x->setObjectName("x axis");
    x->setTitleText(Q(model.xTitle));
    y->setObjectName("y axis");
    y->setTitleText(Q(model.yTitle));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    // Lines first, the reference's last of them so that it lies on top;
    // the markers over every line.
    std::vector<const StrainChartSeries*> order;
    for (const StrainChartSeries& s : model.series) {
        if (!s.reference) order.push_back(&s);
    }
    for (const StrainChartSeries& s : model.series) {
        if (s.reference) order.push_back(&s);
    }
    for (const StrainChartSeries* s : order) {
        if (s->line.empty()) continue;
        auto* line = new QLineSeries;
        line->setName(Q(s->label));
        QPen pen(Colour(s->colour), s->reference ? 4 : 2, s->reference ? Qt::SolidLine : Qt::DashLine);
        pen.setCapStyle(Qt::FlatCap);
        line->setPen(pen);
        for (const ChartPoint& p : s->line) line->append(p.x, p.y);
        chart->addSeries(line);
        line->attachAxis(x);
        line->attachAxis(y);
        for (QLegendMarker* marker : chart->legend()->markers(line)) marker->setVisible(false);
    }
    for (const StrainChartSeries& s : model.series) {
        auto* points = new QScatterSeries;
        points->setName(Q(s.reference ? s.label + " (reference)" : s.label));
        points->setMarkerShape(Shape(s.marker));
        points->setMarkerSize(s.marker == StrainMarker::Star ? 13 : 10);
        points->setColor(Colour(s.colour));
        points->setBorderColor(Colour(s.colour).darker(150));
        for (const ChartPoint& p : s.points) points->append(p.x, p.y);
        chart->addSeries(points);
        points->attachAxis(x);
        points->attachAxis(y);
    }
    return chart;
}

template <class W>
W* Made(W* widget, const CompareControlName& control) {
    widget->setObjectName(control.objectName);
    SetAccessibleTexts(widget, control.accessibleName, control.accessibleDescription);
    return widget;
}

QPushButton* Button(QWidget* parent, CompareControl role) {
    const CompareControlName& control = Control(role);
    auto* button = new QPushButton(control.caption, parent);
    button->setAutoDefault(true);
    return Made(button, control);
}

QLabel* Label(QWidget* parent, CompareControl role, QWidget* buddy) {
    const CompareControlName& control = Control(role);
    auto* label = Made(new QLabel(control.caption, parent), control);
    label->setBuddy(buddy);
    return label;
}

}  // namespace

CompareStrainsWindow::CompareStrainsWindow(ProgramWindows& program, QWidget* parent)
    : QWidget(parent),
      mainState_(program.state),
      dialogs_(program.dialogs),
      navigator_(program.navigator) {
    setObjectName(ObjectNameOf(WindowKey::CompareStrains));
    setWindowTitle(kTitle);
    setAccessibleName(kTitle);
    // A fixed border with a close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    SetFont(this, "Arial", 9, false);
    setFixedSize(kWindowWidth, kWindowHeight);
    BuildControls();
    SetTabOrder();
    ShowComparison();
}

CompareStrainsWindow::~CompareStrainsWindow() {
    // The controls go after this window's own part: what they say while
    // they are taken down (a selection cleared, a box losing the focus) is
    // no longer for it.
    for (QObject* control : std::initializer_list<QObject*>{grdStrains, cboReference, txtLevels,
                                                            cboModel, cboFit}) {
        control->disconnect(this);
    }
}

void CompareStrainsWindow::BuildControls() {
    cmdAddFiles = Button(this, AddFiles);
    cmdAddFiles->setToolTip("Read one or more data files, each a dataset of the comparison");
    cmdAddMainData = Button(this, AddMainData);
    cmdAddMainData->setToolTip("Add the data of the main window's last Run");
    cmdRemove = Button(this, Remove);
    cmdRemove->setToolTip("Remove the dataset selected in the table (Delete)");
    cboReference = Made(new QComboBox(this), Control(Reference));
    cboReference->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboReference->setMinimumContentsLength(30);
    cboReference->setToolTip("The strain the ratios are taken against");
    txtLevels = Made(new QLineEdit(this), Control(Levels));
    txtLevels->setToolTip("Mortality levels in %, separated by commas or spaces, e.g. 25, 50, 95");
    txtLevels->setFixedWidth(140);
    cboModel = Made(new QComboBox(this), Control(Model));
    for (const std::string& name : CompareModelChoices()) cboModel->addItem(Q(name));
    cboModel->setToolTip("The model of every dataset's line and of the tests");
    cboFit = Made(new QComboBox(this), Control(Fit));
    for (const std::string& name : CompareFitChoices()) cboFit->addItem(Q(name));
    cboFit->setToolTip("How every dataset's line is fitted");
    cboFit->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboFit->setMinimumContentsLength(24);

    grdStrains = Made(new QTableWidget(this), Control(Table));
    grdStrains->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdStrains->setSelectionMode(QAbstractItemView::SingleSelection);
    grdStrains->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    // The arrow keys move from cell to cell; Tab and Shift+Tab leave the table.
    grdStrains->setTabKeyNavigation(false);
    grdStrains->verticalHeader()->setDefaultSectionSize(24);
    grdStrains->setWordWrap(false);
    grdStrains->setToolTip("Double-click a dataset's name (or press F2) to rename it");
    auto* makeReference = new QAction("Make this dataset the reference", grdStrains);
    makeReference->setObjectName("actMakeReference");
    connect(makeReference, &QAction::triggered, this, &CompareStrainsWindow::MakeSelectedTheReference);
    auto* removeDataset = new QAction("Remove this dataset", grdStrains);
    removeDataset->setObjectName("actRemoveDataset");
    connect(removeDataset, &QAction::triggered, this, &CompareStrainsWindow::Remove_Click);
    grdStrains->addActions({makeReference, removeDataset});
    grdStrains->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* deleteKey = new QShortcut(QKeySequence::Delete, grdStrains);
    deleteKey->setContext(Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &CompareStrainsWindow::Remove_Click);

    txtTests = Made(new QPlainTextEdit(this), Control(Tests));
    txtTests->setReadOnly(true);
    txtTests->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    txtTests->setTabChangesFocus(true);
    txtTests->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont fixed("DejaVu Sans Mono");
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSize(8);
    txtTests->setFont(fixed);

    chtStrains = new ChartWidget(dialogs_, this);
    chtStrains->SetDataFiles([this] { return logic_.DataFiles(); });
    Made(chtStrains, Control(Chart));
    chtStrains->setMinimumWidth(kChartWidth);
    cmdChartView = Button(this, ChartView);
    cmdChartView->setToolTip("Switch between the lines against log dose and the mortality against dose");
    cmdSave = Button(this, Save);
    cmdSave->setToolTip("Save a report of the table and the tests, and the table as CSV");
    cmdPrint = Button(this, Print);
    cmdPrint->setToolTip("Print this window");
    cmdMainform = Button(this, MainForm);
    cmdMainform->setToolTip("Go back to the main window");

    // The datasets, the reference and the levels along the top; below them
    // the table and the tests on the left, and on the right the model and
    // fit over the chart they draw; the window's buttons at the bottom.
    auto* datasets = new QHBoxLayout;
    for (QPushButton* b : {cmdAddFiles, cmdAddMainData, cmdRemove}) {
        // Each button keeps room for its whole caption, with a margin for
        // a wider font than the one asked for.
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) * 6 / 5 + 24);
        datasets->addWidget(b);
    }
    datasets->addSpacing(24);
    datasets->addWidget(Label(this, ReferenceLabel, cboReference));
    datasets->addWidget(cboReference, 1);
    datasets->addSpacing(24);
    datasets->addWidget(Label(this, LevelsLabel, txtLevels));
    datasets->addWidget(txtLevels);

    auto* choices = new QHBoxLayout;
    choices->addWidget(Label(this, ModelLabel, cboModel));
    choices->addWidget(cboModel, 1);
    choices->addSpacing(8);
    choices->addWidget(Label(this, FitLabel, cboFit));
    choices->addWidget(cboFit, 2);

    auto* left = new QVBoxLayout;
    left->addWidget(grdStrains, 5);
    left->addWidget(txtTests, 4);

    auto* right = new QVBoxLayout;
    right->addLayout(choices);
    right->addWidget(chtStrains, 1);
    right->addWidget(cmdChartView);

    auto* middle = new QHBoxLayout;
    middle->addLayout(left, 1);
    middle->addLayout(right);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdSave, cmdPrint, cmdMainform}) {
        b->setMinimumWidth(120);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(10, 10, 10, 10);
    whole->addLayout(datasets);
    whole->addLayout(middle, 1);
    whole->addLayout(buttons);

    connect(cmdAddFiles, &QPushButton::clicked, this, &CompareStrainsWindow::AddFiles_Click);
    connect(cmdAddMainData, &QPushButton::clicked, this, &CompareStrainsWindow::AddMainData_Click);
    connect(cmdRemove, &QPushButton::clicked, this, &CompareStrainsWindow::Remove_Click);
    connect(cboReference, &QComboBox::currentIndexChanged, this, &CompareStrainsWindow::Reference_Chosen);
    connect(txtLevels, &QLineEdit::editingFinished, this, &CompareStrainsWindow::Levels_Done);
    connect(cboModel, &QComboBox::currentIndexChanged, this, &CompareStrainsWindow::Fit_Chosen);
    connect(cboFit, &QComboBox::currentIndexChanged, this, &CompareStrainsWindow::Fit_Chosen);
    connect(grdStrains, &QTableWidget::cellChanged, this, &CompareStrainsWindow::Table_LabelEdited);
    connect(grdStrains, &QTableWidget::itemSelectionChanged, this, &CompareStrainsWindow::ApplyButtons);
    connect(cmdChartView, &QPushButton::clicked, this, &CompareStrainsWindow::ChartView_Click);
    connect(cmdSave, &QPushButton::clicked, this, &CompareStrainsWindow::Save_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &CompareStrainsWindow::Print_Click);
    connect(cmdMainform, &QPushButton::clicked, this, &CompareStrainsWindow::MainForm_Click);
}

void CompareStrainsWindow::SetTabOrder() {
    const QWidget* order[] = {cmdAddFiles, cmdAddMainData, cmdRemove, cboReference, txtLevels,
                              cboModel,    cboFit,         grdStrains, txtTests,    chtStrains,
                              cmdChartView, cmdSave,       cmdPrint,   cmdMainform};
    for (std::size_t i = 1; i < std::size(order); ++i) {
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));
    }
}

int CompareStrainsWindow::SelectedDataset() const {
    const QList<QTableWidgetItem*> selected = grdStrains->selectedItems();
    return selected.isEmpty() ? -1 : selected.front()->row();
}

void CompareStrainsWindow::ShowComparison(int select) {
    filling_ = true;
    const StrainSet& set = logic_.Set();
    cboReference->clear();
    for (const Strain& strain : set.Strains()) cboReference->addItem(Q(strain.label));
    cboReference->setCurrentIndex(set.ReferenceIndex());
    txtLevels->setText(Q(logic_.LevelsText()));
    cboModel->setCurrentIndex(static_cast<int>(logic_.Model()));
    cboFit->setCurrentIndex(static_cast<int>(logic_.Fit()));
    ShowTable(select);
    txtTests->setPlainText(Q(logic_.TestsText()));
    filling_ = false;
    ShowChart();
    ApplyButtons();
}

void CompareStrainsWindow::ShowTable(int select) {
    const StrainTableTexts& table = logic_.Table();
    grdStrains->clear();
    grdStrains->setColumnCount(static_cast<int>(table.header.size()));
    grdStrains->setRowCount(static_cast<int>(table.rows.size()));
    QStringList header;
    for (const std::string& name : table.header) header << Q(name);
    grdStrains->setHorizontalHeaderLabels(header);
    for (int row = 0; row < grdStrains->rowCount(); ++row) {
        const std::vector<std::string>& cells = table.rows[static_cast<std::size_t>(row)];
        for (int column = 0; column < grdStrains->columnCount(); ++column) {
            auto* item = new QTableWidgetItem(Q(cells[static_cast<std::size_t>(column)]));
            Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (column == 0) {
                flags |= Qt::ItemIsEditable;  // the dataset's label
                item->setToolTip(item->text());
            } else {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            item->setFlags(flags);
            grdStrains->setItem(row, column, item);
        }
    }
    grdStrains->resizeColumnsToContents();
    for (int column = 0; column < grdStrains->columnCount(); ++column) {
        grdStrains->setColumnWidth(column, std::min(grdStrains->columnWidth(column), 280));
    }
    if (select >= 0 && select < grdStrains->rowCount()) grdStrains->selectRow(select);
}

void CompareStrainsWindow::ShowChart() {
    const StrainChart chart = MakeStrainChart(logic_.Set(), logic_.Rows(), view_, logic_.Looks());
    chtStrains->ShowChart(DrawStrainChart(chart), chart.title);
    cmdChartView->setText(view_ == StrainChartView::Lines ? kShowMortalityView : kShowLinesView);
    cmdChartView->setAccessibleName(cmdChartView->text());
}

void CompareStrainsWindow::ApplyButtons() {
    const CompareButtons buttons = logic_.Buttons(mainState_.runCompleted, SelectedDataset());
    cmdAddFiles->setEnabled(buttons.addFiles);
    cmdAddMainData->setEnabled(buttons.addMainData);
    cmdRemove->setEnabled(buttons.remove);
    cboReference->setEnabled(buttons.reference);
    cmdChartView->setEnabled(buttons.chartView);
    cmdSave->setEnabled(buttons.save);
}

void CompareStrainsWindow::AddFiles_Click() {
    const QStringList paths = dialogs_.OpenFileNames(this, "Add data files", kDataFileFilter);
    if (paths.isEmpty()) return;
    std::vector<std::string> files;
    for (const QString& path : paths) files.push_back(Path(path));
    const int before = logic_.Set().Size();
    const std::string message = logic_.AddFiles(files);
    ShowComparison(logic_.Set().Size() > before ? logic_.Set().Size() - 1 : SelectedDataset());
    if (!message.empty()) dialogs_.MessageBox(this, Q(message), "Data file not added", MessageIcon::Warning);
}

void CompareStrainsWindow::AddMainData_Click() {
    if (!mainState_.runCompleted) return;
    const std::string message = logic_.AddRun(mainState_);
    ShowComparison(logic_.Set().Size() - 1);
    if (!message.empty()) dialogs_.MessageBox(this, Q(message), kTitle, MessageIcon::Warning);
}

void CompareStrainsWindow::Remove_Click() {
    const int selected = SelectedDataset();
    if (selected < 0) return;
    logic_.Remove(selected);
    ShowComparison(std::min(selected, logic_.Set().Size() - 1));
    grdStrains->setFocus();
}

void CompareStrainsWindow::Reference_Chosen(int index) {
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

void CompareStrainsWindow::Levels_Done() {
    if (filling_) return;
    const QString typed = txtLevels->text();
    const std::string problem = logic_.SetLevels(typed.toStdString());
    // The box shows the levels in use: the new ones written plainly, or the
    // last good ones again after a bad entry.
    ShowComparison(SelectedDataset());
    if (!problem.empty()) {
        dialogs_.MessageBox(this, Q("LD levels \"" + typed.toStdString() + "\" not used: " + problem),
                            "LD levels", MessageIcon::Warning);
        txtLevels->setFocus();
    }
}

void CompareStrainsWindow::Fit_Chosen() {
    if (filling_) return;
    const auto model = static_cast<ResponseModel>(cboModel->currentIndex());
    const auto fit = static_cast<CompareFit>(cboFit->currentIndex());
    const std::string problem = logic_.SetFit(model, fit);
    ShowComparison(SelectedDataset());
    if (!problem.empty()) dialogs_.MessageBox(this, Q(problem), kTitle, MessageIcon::Warning);
}

void CompareStrainsWindow::Table_LabelEdited(int row, int column) {
    if (filling_ || column != 0) return;
    QTableWidgetItem* item = grdStrains->item(row, column);
    if (!item) return;
    QString label = item->text().trimmed();
    // The reference's mark is the table's, not part of the label.
    const QString mark = " (reference)";
    if (row == logic_.Set().ReferenceIndex() && label.endsWith(mark)) label.chop(mark.size());
    label = label.trimmed();
    if (label.isEmpty()) {
        // A dataset always has a name: the edit is undone.
        ShowComparison(row);
        return;
    }
    logic_.SetLabel(row, label.toStdString());
    // Refilled once the edit is over, not while the table is still in it.
    QMetaObject::invokeMethod(this, [this, row] { ShowComparison(row); }, Qt::QueuedConnection);
}

void CompareStrainsWindow::ChartView_Click() {
    view_ = view_ == StrainChartView::Lines ? StrainChartView::Mortality : StrainChartView::Lines;
    ShowChart();
}

void CompareStrainsWindow::Save_Click() {
    const QString chosen = dialogs_.SaveFileName(
        this, "Save the comparison", "Text report (*.txt);;CSV table (*.csv)", "strains.txt");
    if (chosen.isEmpty()) return;
    const CompareSavePaths paths = CompareSavePathsOf(Path(chosen));
    // The dialog asked about the name chosen; the other file of the pair may exist too.
    for (const std::string& other : {paths.report, paths.table}) {
        if (other == Path(chosen) || !QFileInfo::exists(Native(other))) continue;
        if (!dialogs_.Question(this, QString("'%1' exists. Replace it?").arg(Native(other)),
                               "Save the comparison"))
            return;
    }
    const std::string error = logic_.Save(paths);
    if (error.empty()) {
        dialogs_.MessageBox(this,
                            QString("Saved the report '%1' and the table '%2'.")
                                .arg(Native(paths.report), Native(paths.table)),
                            "Save the comparison");
    } else {
        dialogs_.MessageBox(this, Q("Nothing was saved: " + error), "Save the comparison",
                            MessageIcon::Warning);
    }
}

void CompareStrainsWindow::Print_Click() { PrintWindowImage(this, dialogs_, logic_.DataFiles()); }

void CompareStrainsWindow::MainForm_Click() { navigator_.Go(this, WindowKey::MainWindow); }

void CompareStrainsWindow::showEvent(QShowEvent* event) {
    // The main window may have completed a Run since this window was last shown.
    ApplyButtons();
    QWidget::showEvent(event);
    // Drawn anew at the size the window's layout gives the chart.
    ShowChart();
}

void CompareStrainsWindow::closeEvent(QCloseEvent* event) {
    // Back to the main window; the datasets stay for the next visit.
    event->accept();
    navigator_.Go(this, WindowKey::MainWindow);
}
