#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include "presentation/main_window_session.h"
#include "presentation/table_import.h"
#include "ui/box_table.h"
#include "ui/chart_widget.h"
#include "ui/compare_strains_controls.h"
#include "ui/dialogs.h"
#include "ui/large_graphs_window.h"
#include "ui/main_window.h"
#include "ui/navigator.h"
#include "ui/program_windows.h"
#include "ui/table_columns_dialog.h"
#include "ui/window_fit.h"

namespace {

// The road to the picture opens no dialog; one that opens anyway is refused.
class NoDialogs : public Dialogs {
public:
    QString OpenFileName(QWidget*, const QString&, const QString&) override { return table; }
    // The files the picture adds at once; none unless it adds some.
    QStringList OpenFileNames(QWidget*, const QString&, const QString&, const QString&) override {
        return files;
    }
    QStringList files;
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return {};
    }
    std::optional<QString> InputBox(QWidget*, const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
    void MessageBox(QWidget*, const QString& text, const QString&, MessageIcon) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
    }
    bool Question(QWidget*, const QString& text, const QString&) override {
        std::fprintf(stderr, "unexpected question: %s\n", qPrintable(text));
        return false;
    }
    // The file "Add a table..." opens, and its columns taken as proposed.
    QString table;
    bool TableColumns(QWidget*, TableImportLogic&) override { return !table.isEmpty(); }
    std::vector<int> ChooseItems(QWidget*, const QString& prompt, const QString&, const QStringList&,
                                 int) override {
        std::fprintf(stderr, "unexpected list: %s\n", qPrintable(prompt));
        return {};
    }
};

// Types a row of the grid as a user does.
void TypeRow(MainWindow& form, int row, const char* dose, const char* n, const char* r) {
    const char* const texts[] = {dose, n, r};
    BoxTableModel* grid =
        form.findChild<BoxTableView*>(Control(MainControl::DoseGrid).objectName)->Model();
    for (int column = 0; column < 3; ++column)
        grid->setData(grid->index(row, column), texts[column], Qt::EditRole);
}

// Types a value into a converter's box and presses Enter there.
void Convert(QWidget& window, const char* box, const char* value) {
    auto* input = window.findChild<QLineEdit*>(box);
    input->setText(value);
    QTest::keyClick(input, Qt::Key_Return);
}

}  // namespace

void Click(QWidget* window, const char* button) {
    window->findChild<QPushButton*>(button)->click();
}

// A button of the main window, by its role.
void Click(MainWindow& form, MainControl button) {
    form.findChild<QPushButton*>(Control(button).objectName)->click();
}

// A click on the main window's chart, as the mouse gives it.
void ClickChart(MainWindow& form, int times) {
    auto* chart = form.findChild<ChartWidget*>(Control(MainControl::Chart).objectName);
    for (int i = 0; i < times; ++i) QTest::mouseClick(chart->viewport(), Qt::LeftButton);
}

// What the picture shows: "run" (default, the first chart of a Run), "start",
// "g" (a Run whose g is above 1), "file" (12 doses and a cancelled file
// dialog: the data-file message); after a Run of the example: "mortality",
// "probit", "fl-probit", "probit5", "probit-mortality", "large" (the large
// graphs window with its probit chart), "table" (the results table), "grid"
// (the expected-dose grid) or "transform" (the converters with a value in each);
// or one of the information windows: "Howto", "Referenc", "Quiz", "copyrigh" or
// "Vater"; or "compare" (the window "Compare strains" with the three example
// strains of the folder examples/ below the current folder), "columns" (the
// column dialog of examples/season.xlsx) or "compare-table" (the window
// "Compare strains" with that table's datasets). The clock stands still at 16 December 2026,
// 10:30:05, so the greeting, the clock and the sayings are the same each time.
namespace {

// The window's whole image, also where a small screen makes its contents scroll.
int SaveImage(QWidget* window, const char* path) {
    if (!WindowContents(window)->grab().save(QString::fromLocal8Bit(path))) {
        std::fprintf(stderr, "cannot write %s\n", path);
        return 1;
    }
    return 0;
}

// Enter in the number of doses, "Use these data", Run; for "g" on typed rows
// whose g is above 1, for "file" 12 doses and a cancelled file dialog.
void EnterTheData(MainWindow& form, const QString& what) {
    auto* doseCount = form.findChild<QLineEdit*>(Control(MainControl::DoseCount).objectName);
    if (what == "file") {
        doseCount->setText("12");
        QTest::keyClick(doseCount, Qt::Key_Return);
        return;
    }
    if (what == "g") {
        doseCount->setText("4");
        QTest::keyClick(doseCount, Qt::Key_Return);
        TypeRow(form, 1, "1", "50", "20");
        TypeRow(form, 2, "2", "50", "21");
        TypeRow(form, 3, "4", "50", "25");
    } else {
        QTest::keyClick(doseCount, Qt::Key_Return);
    }
    Click(form, MainControl::UseTheseData);
    Click(form, MainControl::Run);
}

// The window that shows what was asked for after the Run: a chart of the
// main window, or a window reached from it.
QWidget* WindowAfterTheRun(MainWindow& form, Navigator& navigator, const QString& what) {
    if (what == "mortality") Click(form, MainControl::MortalityDoseChart);
    if (what == "probit") Click(form, MainControl::ProbitDoseChart);
    if (what == "fl-probit") ClickChart(form, 3);
    if (what == "probit5") ClickChart(form, 4);
    if (what == "probit-mortality") Click(form, MainControl::ProbitMortalityChart);
    if (what == "large") {
        Click(form, MainControl::LargeGraph);
        QWidget* large = navigator.Window(WindowKey::LargeGraphs);
        Click(large, "Command2");
        return large;
    }
    if (what != "table" && what != "grid" && what != "transform") return &form;
    Click(form, MainControl::TableOfResults);
    QWidget* table = navigator.Loaded(WindowKey::ResultsTable);
    if (what == "grid") {
        Click(table, "Command5");
        return navigator.Loaded(WindowKey::ExpectedDoses);
    }
    if (what == "transform") {
        Click(table, "cmdTransform");
        QWidget* converters = navigator.Loaded(WindowKey::Converters);
        Convert(*converters, "txtProbit", "6");
        Convert(*converters, "txtMortality2", "90");
        Convert(*converters, "txtMort2", "90");
        Convert(*converters, "txtDose2", "10");
        return converters;
    }
    return table;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr,
                     "usage: main-window-screenshot OUTPUT.png "
                     "[run|start|g|file|mortality|probit|fl-probit|probit5|probit-mortality|"
                     "large|table|grid|transform|Howto|Referenc|Quiz|copyrigh|Vater|compare|columns|"
                     "compare-table]\n");
        return 2;
    }
    const QString what = argc == 3 ? QString(argv[2]) : QString("run");
    QApplication app(argc, argv);
    MainWindowSession session;
    NoDialogs dialogs;
    RandomNumbers random(20261216);
    Navigator navigator;
    ProgramClock clock;
    clock.StandStillAt(2026, 12, 16, 10, 30, 5);
    ProgramWindows program{.session = session,
                           .dialogs = dialogs,
                           .navigator = navigator,
                           .random = random,
                           .clock = clock};
    RegisterProgramWindows(program);
    auto& form = *navigator.Window<MainWindow>(WindowKey::MainWindow);
    navigator.Show(WindowKey::MainWindow);

    // An information window is asked for by its object name.
    for (WindowKey key : {WindowKey::HowTo, WindowKey::References, WindowKey::Quiz,
                          WindowKey::ClosingNotice, WindowKey::Dedication}) {
        if (what == ObjectNameOf(key)) return SaveImage(navigator.Go(&form, key), argv[1]);
    }
    if (what == "columns") {
        // The column dialog of the example season's workbook, as it opens.
        TableImportLogic table;
        const std::string problem =
            table.Open(QDir::current().absoluteFilePath("examples/season.xlsx").toStdString());
        if (!problem.empty()) {
            std::fprintf(stderr, "%s\n", problem.c_str());
            return 1;
        }
        TableColumnsDialog dialog(table, &form);
        dialog.show();
        QTest::qWait(50);
        return SaveImage(&dialog, argv[1]);
    }
    if (what == "compare-table") {
        dialogs.table = QDir::current().absoluteFilePath("examples/season.xlsx");
        Click(form, MainControl::CompareStrains);
        QWidget* window = navigator.Loaded(WindowKey::CompareStrains);
        Click(window, Control(CompareControl::AddTable).objectName);
        QTest::qWait(50);
        return SaveImage(window, argv[1]);
    }
    if (what == "compare") {
        for (const char* name : {"example.txt", "resistant.txt", "field.txt"})
            dialogs.files << QDir::current().absoluteFilePath(QString("examples/") + name);
        Click(form, MainControl::CompareStrains);
        QWidget* window = navigator.Loaded(WindowKey::CompareStrains);
        Click(window, Control(CompareControl::AddFiles).objectName);
        QTest::qWait(50);
        return SaveImage(window, argv[1]);
    }
    if (what != "start") EnterTheData(form, what);
    QWidget* shown = WindowAfterTheRun(form, navigator, what);
    QTest::qWait(50);
    return SaveImage(shown, argv[1]);
}
