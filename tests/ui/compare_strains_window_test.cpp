#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTableInterface>
#include <QAction>
#include <QChart>
#include <QComboBox>
#include <QFontMetricsF>
#include <QGraphicsItem>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScatterSeries>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QTest>

#include "core/lethal_dose_table.h"
#include "core/number_text.h"
#include "input/data_file_reader.h"
#include "input/table_file.h"
#include "output/analysed_file.h"
#include "output/csv_table.h"
#include "output/result_workbook.h"
#include "output/strain_report.h"
#include "output/summary_table.h"
#include "presentation/convention_choices.h"
#include "tests/test_support.h"
#include "tests/ui/accessibility_checks.h"
#include "tests/ui/main_window_driver.h"
#include "ui/chart_widget.h"
#include "ui/compare_strains_controls.h"
#include "ui/compare_strains_window.h"
#include "ui/strain_chart_drawing.h"
#include "ui/table_columns_controls.h"
#include "ui/table_columns_dialog.h"

namespace {

QString Example(const char* name) {
    return QString(PROBIT_EXAMPLES_DIR) + "/" + name;
}
QString Fixture(const char* name) {
    return QString(PROBIT_TEST_DATA_DIR) + "/" + name;
}

// The window "Compare strains" opened from the main window, and its controls by role.
class CompareStrainsWindowTest : public MainWindowDriver {
protected:
    QWidget* Open() {
        window = OpenFromMain(MainControl::CompareStrains, WindowKey::CompareStrains);
        return window;
    }

    template <class W>
    W* Part(CompareControl role) const {
        return PartOf<W>(window, role);
    }
    QPushButton* Press(CompareControl role) const { return Part<QPushButton>(role); }
    QTableWidget* Table() const { return Part<QTableWidget>(CompareControl::Table); }
    const CompareStrainsLogic& Logic() const {
        return static_cast<CompareStrainsWindow*>(window)->Logic();
    }

    // The answer is queued first because the click is handled before Click returns, and the dialog
    // is met on the way. An empty list plays the cancelled dialog.
    void AddFiles(const QStringList& paths) {
        dialogs.ExpectOpenFiles(paths);
        Click(Press(CompareControl::AddFiles));
    }
    void AddThreeExamples() {
        AddFiles({Example("example.txt"), Example("resistant.txt"), Example("field.txt")});
    }

    // The cells as the accessibility interface gives them to a screen reader.
    std::vector<std::vector<std::string>> SpokenCells() const {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Table());
        EXPECT_TRUE(face && face->tableInterface());
        return ::SpokenCells(Table());
    }
    // The name a screen reader gives each row: its row header's.
    std::vector<std::string> SpokenRowNames() const {
        std::vector<std::string> names;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Table());
        if (!face || !face->tableInterface()) return names;
        for (int row = 0; row < face->tableInterface()->rowCount(); ++row) {
            QAccessibleInterface* cell = face->tableInterface()->cellAt(row, 0);
            const QList<QAccessibleInterface*> headers =
                cell && cell->tableCellInterface() ? cell->tableCellInterface()->rowHeaderCells()
                                                   : QList<QAccessibleInterface*>();
            names.push_back(headers.isEmpty() ? "?"
                                              : headers.front()->text(QAccessible::Name).toStdString());
            // Qt makes these anew for each asker and leaves them to it.
            for (QAccessibleInterface* header : headers)
                QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
        }
        return names;
    }
    std::string RowName(int row) const { return Table()->verticalHeaderItem(row)->text().toStdString(); }
    std::vector<std::string> Header() const {
        std::vector<std::string> header;
        for (int c = 0; c < Table()->columnCount(); ++c)
            header.push_back(Table()->horizontalHeaderItem(c)->text().toStdString());
        return header;
    }
    std::string Cell(int row, const std::string& column) const {
        const std::vector<std::string> header = Header();
        const auto at = std::find(header.begin(), header.end(), column);
        EXPECT_NE(at, header.end()) << column;
        if (at == header.end()) return "";
        return Table()->item(row, static_cast<int>(at - header.begin()))->text().toStdString();
    }
    // Every digit of a cell: its tooltip's first line, or its text when it
    // shows them all.
    std::string Full(int row, const std::string& column) const {
        const std::vector<std::string> header = Header();
        const auto at = std::find(header.begin(), header.end(), column);
        if (at == header.end()) return "";
        QTableWidgetItem* item = Table()->item(row, static_cast<int>(at - header.begin()));
        const QString tip = item->toolTip().section('\n', 0, 0);
        return (tip.isEmpty() ? item->text() : tip).toStdString();
    }
    QLabel* Status() const { return Part<QLabel>(CompareControl::Status); }

    void ChooseLevels(const QString& text) {
        auto* box = Part<QLineEdit>(CompareControl::Levels);
        Type(box, text);
        Enter(box);
    }

    // Null until Open() has run; the fixture borrows the window and does not delete it.
    QWidget* window = nullptr;
};

// Goes back by both routes, the button and the close box. A count of exactly one row on each
// return shows that the set was neither emptied nor filled a second time.
TEST_F(CompareStrainsWindowTest, CompareOpensTheWindowAndMainFormOrTheCloseBoxComesBack) {
    QPushButton* compare = Button(MainControl::CompareStrains);
    EXPECT_EQ(compare->text(), "Compare");
    EXPECT_EQ(AccessibleText(compare), "Compare strains");
    EXPECT_EQ(compare->toolTip(), "Compare the probit lines of several bioassays");
    EXPECT_TRUE(compare->isEnabled());
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(window->windowTitle(), "Compare strains");
    AddFiles({Example("example.txt")});

    Click(Press(CompareControl::MainForm));
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(window->isVisible());
    // The datasets are kept for the next visit, also after the close box.
    Open();
    EXPECT_EQ(Table()->rowCount(), 1);
    window->close();
    EXPECT_TRUE(form->isVisible());
    Open();
    EXPECT_EQ(Table()->rowCount(), 1);
}

// The window is made from its table of controls, whose order is the Tab order.
TEST_F(CompareStrainsWindowTest, EveryControlIsMadeAsItsRoleSaysAndTabVisitsThemInOrder) {
    RunTheExample();
    Open();
    AddFiles({Example("example.txt"), Example("resistant.txt")});
    std::vector<QWidget*> steps;
    QLabel* label = nullptr;  // the label before the control, if any
    for (const CompareControlName& entry : kCompareControls) {
        SCOPED_TRACE(entry.objectName);
        auto* control = window->findChild<QWidget*>(entry.objectName);
        ASSERT_NE(control, nullptr);
        if (auto* button = qobject_cast<QPushButton*>(control)) {
            EXPECT_EQ(button->text(), entry.caption);
        }
        if (auto* isLabel = qobject_cast<QLabel*>(control)) {
            if (*entry.caption) {
                EXPECT_EQ(isLabel->text(), entry.caption);
                label = isLabel;
            } else {
                // A label that shows a message is named by it.
                EXPECT_EQ(AccessibleText(isLabel), isLabel->text());
            }
            continue;
        }
        // Tab passes over a control that cannot be used now.
        if (control->isEnabled()) steps.push_back(control);
        // A label's Alt key goes to the box after it, and a screen reader
        // knows the box as labelled by it.
        if (label) {
            EXPECT_EQ(label->buddy(), control);
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
            ASSERT_NE(face, nullptr);
            bool labelled = false;
            for (const auto& [other, relation] : face->relations(QAccessible::Label))
                labelled = labelled || other->object() == label;
            EXPECT_TRUE(labelled);
        }
        if (qobject_cast<QComboBox*>(control)) {
            // A box of choices speaks its choice as its name; its own name is
            // kept for the platforms that read it.
            EXPECT_EQ(control->accessibleName(), entry.accessibleName);
        } else if (*entry.accessibleName) {
            EXPECT_EQ(AccessibleText(control), entry.accessibleName);
        }
        label = nullptr;
    }
    EXPECT_TRUE(Part<QPlainTextEdit>(CompareControl::Tests)->isReadOnly());
    steps.front()->setFocus();
    for (std::size_t i = 1; i < steps.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), steps[i])
            << "Tab from " << steps[i - 1]->objectName().toStdString();
        steps[i]->setFocus();
    }
}

TEST_F(CompareStrainsWindowTest, ARefusedFileIsNamedInOneMessageAndTheOthersAreAdded) {
    Open();
    dialogs.ExpectOpenFiles(
        {Example("example.txt"), Fixture("more-dead.txt"), Example("resistant.txt")});
    dialogs.ExpectMessageBox();
    Click(Press(CompareControl::AddFiles));
    ASSERT_EQ(dialogs.shown().size(), 2u);
    const ScriptedDialogs::Shown& message = dialogs.shown().back();
    EXPECT_EQ(message.kind, ScriptedDialogs::Kind::MessageBox);
    EXPECT_TRUE(message.text.contains("more-dead.txt")) << message.text.toStdString();
    EXPECT_FALSE(message.text.contains("example.txt"));
    EXPECT_EQ(Table()->rowCount(), 2);
    EXPECT_EQ(Part<QComboBox>(CompareControl::Reference)->count(), 2);
    // A cancelled dialog adds nothing and says nothing.
    AddFiles({});
    EXPECT_EQ(Table()->rowCount(), 2);
}

// A file on which Run stops is added, with a message that says so; its row
// says why the classic fit has no line, and the maximum-likelihood fit fits it.
TEST_F(CompareStrainsWindowTest, AFileOnWhichRunStopsIsAddedForTheLikelihoodFits) {
    TempFolder folder;
    const std::string stops = folder.Write(
        "stops.txt",
        "\"Run stops\",\"a\",\"b\"\n0,50,10\n1,50,9\n2,50,10\n4,50,10\n8,50,25\n16,50,45\n32,50,50\n");
    Open();
    dialogs.ExpectOpenFiles({Example("example.txt"), QString::fromStdString(stops)});
    dialogs.ExpectMessageBox();
    Click(Press(CompareControl::AddFiles));
    ASSERT_EQ(dialogs.shown().size(), 2u);
    const ScriptedDialogs::Shown& message = dialogs.shown().back();
    EXPECT_EQ(message.title, "Add files");
    EXPECT_EQ(message.icon, MessageIcon::Warning);
    EXPECT_TRUE(
        message.text.endsWith(": added, though Run stopped on its rows (Degree of freedom = 0, stop!): "
                              "the maximum-likelihood fits (box \"Fit\") fit its line."))
        << message.text.toStdString();
    ASSERT_EQ(Table()->rowCount(), 2);
    EXPECT_EQ(Cell(1, "b ± SE").rfind("Not fitted: Run stopped on these data", 0), 0u)
        << Cell(1, "b ± SE");
    Part<QComboBox>(CompareControl::Fit)->setCurrentIndex(1);  // maximum likelihood
    EXPECT_EQ(Cell(1, "Doses used"), "6");
    EXPECT_EQ(Cell(1, "LD50"), Logic().Table().rows[1][5].text);
    EXPECT_NE(Cell(1, "RR50"), "");
}

TEST_F(CompareStrainsWindowTest, TheTableShowsTheBatchsNumbersAndAScreenReaderReadsEveryCell) {
    Open();
    AddThreeExamples();
    StrainSet set;
    std::vector<AnalysedFile> files;
    for (const char* name : {"example.txt", "resistant.txt", "field.txt"}) {
        files.push_back(AnalyseDataFile(Example(name).toStdString()));
        set.Add({DefaultStrainLabel(files.back().dataset.description, files.back().path),
                 files.back().dataset});
    }
    const StrainTableTexts expected = StrainTableCells(MakeStrainTable(set), set.Levels());
    EXPECT_EQ(Header(), expected.header);
    std::vector<std::vector<std::string>> texts;
    for (const auto& row : expected.rows) {
        texts.emplace_back();
        for (const StrainTableCell& cell : row) texts.back().push_back(cell.text);
    }
    EXPECT_EQ(SpokenCells(), texts);
    // Each row is read by its dataset's name, not its number.
    EXPECT_EQ(SpokenRowNames(), expected.names);
    // The same LD50 and b as probit-batch --summary gives for each file, in
    // full in the tooltip; the cell rounded to 4 digits.
    for (int row = 0; row < 3; ++row) {
        const std::string record = SummaryTableRecord(files[row]);
        const ModelFit& run = files[row].run;
        const double ld50 = LethalDoseTableRow(run, LethalDoseTableRowOf(50)).dose;
        EXPECT_EQ(Full(row, "LD50"), PlainNumberText(ld50));
        EXPECT_NE(record.find(CsvNumber(ld50)), std::string::npos);
        EXPECT_EQ(Full(row, "b ± SE").substr(0, PlainNumberText(run.SlopeB()).size()),
                  PlainNumberText(run.SlopeB()));
    }
    EXPECT_EQ(Cell(0, "LD50"), "4.845");  // 4.84549279679758
    EXPECT_EQ(Cell(1, "RR50"), "4.96");   // 4.95937642376739
    EXPECT_EQ(Cell(0, "RR50"), "");
    EXPECT_EQ(Cell(1, "RR50 differs"), "yes");
}

// At 1280 x 720 the rounded numbers let the table show more columns; each
// dataset's name heads its row and stays in view when the table scrolls
// across; the table, the tests and the chart are apart by splitters; a change
// of the datasets scrolls the table back to its start.
TEST_F(CompareStrainsWindowTest, TheNamesStayInViewAndTheTableScrollsBackWhenTheDatasetsChange) {
    Open();
    AddThreeExamples();
    ChooseLevels("10, 25, 50, 90, 95");
    QHeaderView* names = Table()->verticalHeader();
    EXPECT_TRUE(names->isVisible());
    EXPECT_EQ(RowName(1), Logic().Set().Strains()[1].label);
    EXPECT_LE(names->width(), 220);
    EXPECT_EQ(Table()->verticalHeaderItem(1)->toolTip().toStdString(), Logic().Set().Strains()[1].label);
    // Each column is only as wide as its rounded numbers.
    for (int column = 0; column < Table()->columnCount(); ++column) {
        EXPECT_LE(Table()->columnWidth(column), 200) << Header()[static_cast<std::size_t>(column)];
    }
    EXPECT_TRUE(window->findChild<QSplitter*>("splTableTests"));
    EXPECT_TRUE(window->findChild<QSplitter*>("splTableChart"));

    QScrollBar* across = Table()->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0);
    across->setValue(across->maximum());
    EXPECT_TRUE(names->isVisible());
    Part<QComboBox>(CompareControl::Reference)->setCurrentIndex(1);  // not the datasets
    EXPECT_GT(across->value(), 0);
    TempFolder folder;
    AddFiles({QString::fromStdString(folder.Write(
        "more.txt", "\"More\"\n\"x\"\n\"y\"\n0,50,0\n1,50,10\n2,50,20\n4,50,35\n8,50,45\n"))});
    EXPECT_EQ(across->value(), 0);
}

TEST_F(CompareStrainsWindowTest, ReferenceAndLevelsRefillTheTableAndABadEntryKeepsTheLastGoodLevels) {
    Open();
    AddThreeExamples();
    const std::string ratio = Cell(1, "RR50");
    Part<QComboBox>(CompareControl::Reference)->setCurrentIndex(1);
    EXPECT_EQ(Cell(1, "RR50"), "");
    EXPECT_NE(Cell(0, "RR50"), "");
    EXPECT_NE(Cell(0, "RR50"), ratio);
    EXPECT_EQ(RowName(1), Logic().Set().Strains()[1].label + " (reference)");
    EXPECT_NE(Part<QPlainTextEdit>(CompareControl::Tests)
                  ->toPlainText()
                  .indexOf("Parallelism with the reference 'Resistant"),
              -1);

    // The table's own way: the selected row's context menu.
    Table()->selectRow(2);
    Table()->findChild<QAction*>("actMakeReference")->trigger();
    EXPECT_EQ(Part<QComboBox>(CompareControl::Reference)->currentIndex(), 2);
    EXPECT_EQ(Cell(2, "RR50"), "");
    EXPECT_NE(Cell(1, "RR50"), "");

    ChooseLevels("25 95");
    EXPECT_EQ(Part<QLineEdit>(CompareControl::Levels)->text(), "25, 95");
    EXPECT_EQ(Cell(2, "LD95"), Logic().Table().rows[2][10].text);
    EXPECT_NE(Cell(0, "RR25"), "");

    const std::size_t before = dialogs.shown().size();
    dialogs.ExpectMessageBox();
    ChooseLevels("25, 100");
    ASSERT_EQ(dialogs.shown().size(), before + 1);
    EXPECT_TRUE(
        dialogs.shown().back().text.startsWith("LD levels '25, 100' not used: LD level '100' is not"))
        << dialogs.shown().back().text.toStdString();
    EXPECT_EQ(Part<QLineEdit>(CompareControl::Levels)->text(), "25, 95");
    EXPECT_NE(Cell(2, "LD95"), "");
}

TEST_F(CompareStrainsWindowTest, TheChosenModelMakesTheTableAndTheTests) {
    Open();
    AddThreeExamples();
    const std::string probit = Cell(2, "LD50");
    Part<QComboBox>(CompareControl::Model)->setCurrentIndex(1);  // logit
    const FitChoice logit{ResponseModel::Logit, FitMethod::Classic, NaturalMortality::Fixed};
    const ModelFit fit = FitModel(Logic().Set().Strains()[2].dataset, logit);
    ASSERT_TRUE(fit.Fitted());
    EXPECT_EQ(Full(2, "LD50"), PlainNumberText(FitLethalDoseAt(fit, 50).dose));
    EXPECT_NE(Cell(2, "LD50"), probit);
    EXPECT_NE(Part<QPlainTextEdit>(CompareControl::Tests)->toPlainText().indexOf("logit lines"), -1);
    // The fit box chooses the fit of the same model.
    Part<QComboBox>(CompareControl::Fit)->setCurrentIndex(1);
    const ModelFit ml =
        FitModel(Logic().Set().Strains()[2].dataset,
                 {ResponseModel::Logit, FitMethod::MaximumLikelihood, NaturalMortality::Fixed});
    EXPECT_EQ(Full(2, "LD50"), PlainNumberText(FitLethalDoseAt(ml, 50).dose));
}

TEST_F(CompareStrainsWindowTest, SaveWritesTheReportAndTheTableWhole) {
    Open();
    AddThreeExamples();
    TempFolder folder;
    const std::string report = (folder.Path() / "strains.txt").string();
    // The dialog is given just the report's name. The table goes beside it under the same stem, so
    // strains.txt brings strains.csv.
    const std::string table = (folder.Path() / "strains.csv").string();
    dialogs.ExpectSaveFile(QString::fromStdString(report));
    dialogs.ExpectMessageBox();
    Click(Press(CompareControl::Save));
    EXPECT_EQ(ReadWholeFile(report), Logic().ReportText());
    EXPECT_EQ(ReadWholeFile(table), Logic().TableCsv());
    EXPECT_TRUE(dialogs.shown().back().text.contains("strains.csv"));

    // Saving again over the pair asks about the table the dialog did not name;
    // a No writes nothing.
    folder.Write("strains.txt", "kept");
    dialogs.ExpectSaveFile(QString::fromStdString(report));
    dialogs.ExpectQuestion(false);
    Click(Press(CompareControl::Save));
    // The planted text is unlike a report, so a rewrite with the same data would show as well.
    EXPECT_EQ(ReadWholeFile(report), "kept");

    // When the table cannot be written, neither file is, and the message names it.
    const std::string blockedReport = (folder.Path() / "blocked.txt").string();
    // A directory under the table's name makes the write fail without relying on file permissions.
    // Since the name exists, the overwrite question comes first and is answered with Yes, so that
    // the saving goes on to the failure.
    std::filesystem::create_directory(folder.Path() / "blocked.csv");
    dialogs.ExpectSaveFile(QString::fromStdString(blockedReport));
    dialogs.ExpectQuestion(true);
    dialogs.ExpectMessageBox();
    Click(Press(CompareControl::Save));
    EXPECT_FALSE(std::filesystem::exists(blockedReport));
    EXPECT_TRUE(dialogs.shown().back().text.contains("blocked.csv"));
    EXPECT_EQ(dialogs.shown().back().icon, MessageIcon::Warning);
}

TEST_F(CompareStrainsWindowTest, TheChartHasOnePointSeriesAndOneLinePerDatasetInBothViews) {
    Open();
    AddThreeExamples();
    auto* chart = Part<ChartWidget>(CompareControl::Chart);
    const auto seriesOf = [&]() {
        std::vector<QScatterSeries*> points;
        std::vector<QLineSeries*> lines;
        for (QAbstractSeries* s : chart->chart()->series()) {
            if (auto* scatter = qobject_cast<QScatterSeries*>(s)) {
                points.push_back(scatter);
            } else if (auto* line = qobject_cast<QLineSeries*>(s)) {
                lines.push_back(line);
            }
        }
        return std::pair(points, lines);
    };
    for (bool mortality : {false, true}) {
        SCOPED_TRACE(mortality ? "mortality view" : "line view");
        const auto [points, lines] = seriesOf();
        ASSERT_EQ(points.size(), 3u);
        ASSERT_EQ(lines.size(), 3u);
        std::set<int> shapes;
        // The reference's markers are drawn last, over the others'.
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string label = Logic().Set().Strains()[(i + 1) % 3].label;
            EXPECT_EQ(points[i]->name().toStdString(), LegendLabel(label, i == 2));
            shapes.insert(points[i]->markerShape());
        }
        EXPECT_EQ(shapes.size(), 3u);
        // The reference's line is drawn last, solid and thicker than the others.
        EXPECT_EQ(lines.back()->name().toStdString(), Logic().Set().Strains()[0].label);
        EXPECT_EQ(lines.back()->pen().style(), Qt::SolidLine);
        EXPECT_GT(lines.back()->pen().widthF(), lines.front()->pen().widthF());
        const bool logAxis = !chart->chart()->axes(Qt::Horizontal).isEmpty() &&
                             qobject_cast<QLogValueAxis*>(chart->chart()->axes(Qt::Horizontal).front());
        EXPECT_EQ(logAxis, mortality);
        Click(Press(CompareControl::ChartView));
    }
    EXPECT_TRUE(chart->findChild<QAction*>("saveChartAsImage"));
}

// The names are chosen in dialogs, and a link to a data file may stand there:
// neither the chart's image nor the printed report's PDF is written through it.
TEST_F(CompareStrainsWindowTest, TheChartsImageAndTheReportsPdfAreNeverWrittenOverADataFile) {
    TempFolder folder;
    const std::string field =
        folder.Write("field.txt", ReadWholeFile(Example("field.txt").toStdString()));
    std::filesystem::create_symlink("field.txt", folder.Path() / "strains.png");
    std::filesystem::create_symlink("field.txt", folder.Path() / "strains.pdf");
    Open();
    AddFiles({Example("example.txt"), QString::fromStdString(field)});
    const auto refusal = [&](const QString& path) {
        return "Cannot write '" + path + "': it is a symbolic link to '" +
               QString::fromStdString(field) + "', a data file of this comparison.";
    };
    const QString image = QString::fromStdString((folder.Path() / "strains.png").string());
    dialogs.ExpectSaveFile(image);
    dialogs.ExpectMessageBox();
    Part<ChartWidget>(CompareControl::Chart)->findChild<QAction*>("saveChartAsImage")->trigger();
    EXPECT_EQ(dialogs.shown().back().text, refusal(image));
    if (QPrinterInfo::defaultPrinter().isNull()) {
        const QString pdf = QString::fromStdString((folder.Path() / "strains.pdf").string());
        dialogs.ExpectQuestion(true);
        dialogs.ExpectSaveFile(pdf);
        dialogs.ExpectMessageBox();
        Click(Press(CompareControl::Print));
        ASSERT_TRUE(dialogs.AllAnswered());
        EXPECT_EQ(dialogs.shown().back().text, refusal(pdf));
        EXPECT_EQ(Status()->text().indexOf("strains.pdf"), -1);
    }
    EXPECT_TRUE(ReadWholeFile(field) == ReadWholeFile(Example("field.txt").toStdString()))
        << "the data file was changed";
}

TEST_F(CompareStrainsWindowTest, TheMainWindowsRunIsAddedAndDeleteRemovesTheSelectedDataset) {
    Open();
    EXPECT_FALSE(Press(CompareControl::AddMainData)->isEnabled());
    EXPECT_NE(Press(CompareControl::AddMainData)->toolTip().indexOf("no completed Run"), -1);
    EXPECT_FALSE(Press(CompareControl::Save)->isEnabled());
    Click(Press(CompareControl::MainForm));
    RunTheExample();
    Open();
    ASSERT_TRUE(Press(CompareControl::AddMainData)->isEnabled());
    EXPECT_EQ(Press(CompareControl::AddMainData)->toolTip(),
              "Add the data of the main window's Run as 'Typed data'");
    Click(Press(CompareControl::AddMainData));
    AddFiles({Example("resistant.txt")});
    ASSERT_EQ(Table()->rowCount(), 2);
    EXPECT_EQ(RowName(0), "Typed data (reference)");
    EXPECT_EQ(Full(0, "LD50"), PlainNumberText(FitLethalDoseAt(session.RunFit(), 50).dose));

    // Tab leaves the table; Delete removes the selected dataset, the
    // reference only after a question.
    Table()->setFocus();
    Table()->selectRow(0);
    QTest::keyClick(Table(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Part<QPlainTextEdit>(CompareControl::Tests));
    Table()->setFocus();
    dialogs.ExpectQuestion(false);
    QTest::keyClick(Table(), Qt::Key_Delete);
    EXPECT_TRUE(dialogs.shown().back().text.startsWith("'Typed data' is the reference"));
    ASSERT_EQ(Table()->rowCount(), 2);
    dialogs.ExpectQuestion(true);
    QTest::keyClick(Table(), Qt::Key_Delete);
    ASSERT_EQ(Table()->rowCount(), 1);
    EXPECT_EQ(RowName(0).find("Resistant"), 0u);
    EXPECT_EQ(Logic().Set().ReferenceIndex(), 0);
    EXPECT_NE(Status()->text().indexOf("Removed 'Typed data'"), -1);
}

// Only the Run the main window shows can be added, under the description
// typed when its output was saved.
TEST_F(CompareStrainsWindowTest, OnlyTheMainWindowsCurrentRunIsAddedUnderItsDescription) {
    RunTheExample();
    // Saved, with a description for the typed data.
    TempFolder folder;
    dialogs.ExpectInputBox(QString("Aphids and rotenone"));
    dialogs.ExpectSaveFile(QString::fromStdString((folder.Path() / "aphids").string()));
    dialogs.ExpectMessageBox();
    Click(Button(MainControl::SaveOutputFiles));
    Open();
    EXPECT_EQ(Press(CompareControl::AddMainData)->toolTip(),
              "Add the data of the main window's Run as 'Aphids and rotenone'");
    Click(Press(CompareControl::AddMainData));
    EXPECT_EQ(RowName(0), "Aphids and rotenone (reference)");

    // An edit of the data on the main window: its Run is no longer theirs.
    Click(Press(CompareControl::MainForm));
    Type(Grid(DoseRowValue::DeadCount, 1), "7");
    Open();
    EXPECT_FALSE(Press(CompareControl::AddMainData)->isEnabled());
    EXPECT_NE(Press(CompareControl::AddMainData)->toolTip().indexOf("have changed since its last Run"),
              -1);
    // Run again: the new data, typed and not described.
    Click(Press(CompareControl::MainForm));
    Click(Button(UseTheseData));
    Click(Button(Run));
    Open();
    ASSERT_TRUE(Press(CompareControl::AddMainData)->isEnabled());
    Click(Press(CompareControl::AddMainData));
    EXPECT_EQ(RowName(1), "Typed data");
}

// Renaming goes through its own box, which offers the name without the
// reference's mark; F2 or a double-click on the name opens it.
TEST_F(CompareStrainsWindowTest, ADatasetIsRenamedThroughItsOwnBox) {
    Open();
    AddFiles({Example("example.txt"), Example("resistant.txt")});
    Table()->setFocus();
    Table()->selectRow(1);
    const std::string before = Logic().Set().Strains()[1].label;
    dialogs.ExpectInputBox(QString("Field 2026"));
    QTest::keyClick(Table(), Qt::Key_F2);
    EXPECT_EQ(dialogs.shown().back().defaultText.toStdString(), before);
    EXPECT_EQ(Logic().Set().Strains()[1].label, "Field 2026");
    EXPECT_EQ(RowName(1), "Field 2026");
    EXPECT_EQ(Part<QComboBox>(CompareControl::Reference)->itemText(1), "Field 2026");
    EXPECT_NE(Part<QPlainTextEdit>(CompareControl::Tests)->toPlainText().indexOf("'Field 2026'"), -1);

    // The reference's box offers its name alone, and a name another has is
    // made unique, as a message says.
    const std::string reference = Logic().Set().Strains()[0].label;
    QHeaderView* names = Table()->verticalHeader();
    const QPoint onName(names->width() / 2, names->sectionViewportPosition(0) + 5);
    dialogs.ExpectInputBox(QString("Field 2026"));
    dialogs.ExpectMessageBox();
    QTest::mouseDClick(names->viewport(), Qt::LeftButton, {}, onName);
    ASSERT_GE(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[dialogs.shown().size() - 2].defaultText.toStdString(), reference);
    EXPECT_EQ(Logic().Set().Strains()[0].label, "Field 2026 (2)");
    EXPECT_EQ(RowName(0), "Field 2026 (2) (reference)");
    EXPECT_TRUE(dialogs.shown().back().text.contains("'Field 2026 (2)'"));
}

// Removals are undone by a button or Ctrl+Z; "Remove all" asks first;
// datasets move up and down by buttons or Alt+Up and Alt+Down in the table.
TEST_F(CompareStrainsWindowTest, RemovalsAreUndoneAndDatasetsMoveByTheKeyboard) {
    Open();
    AddThreeExamples();
    const std::vector<std::string> labels = {Logic().Set().Strains()[0].label,
                                             Logic().Set().Strains()[1].label,
                                             Logic().Set().Strains()[2].label};
    EXPECT_FALSE(Press(CompareControl::UndoRemove)->isEnabled());
    Table()->setFocus();
    Table()->selectRow(2);
    QTest::keyClick(Table(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(RowName(1), labels[2]);
    EXPECT_EQ(Table()->currentRow(), 1);
    QTest::keyClick(Table(), Qt::Key_Up, Qt::AltModifier);
    EXPECT_EQ(RowName(0), labels[2]);
    EXPECT_EQ(RowName(1), labels[0] + " (reference)");
    EXPECT_FALSE(Press(CompareControl::MoveUp)->isEnabled());
    Click(Press(CompareControl::MoveDown));
    EXPECT_EQ(RowName(1), labels[2]);

    QTest::keyClick(Table(), Qt::Key_Delete);
    EXPECT_EQ(Table()->rowCount(), 2);
    EXPECT_TRUE(Press(CompareControl::UndoRemove)->isEnabled());
    QTest::keyClick(Part<QComboBox>(CompareControl::Model), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Table()->rowCount(), 3);
    EXPECT_EQ(RowName(1), labels[2]);

    dialogs.ExpectQuestion(false);
    Click(Press(CompareControl::RemoveAll));
    EXPECT_EQ(Table()->rowCount(), 3);
    dialogs.ExpectQuestion(true);
    Click(Press(CompareControl::RemoveAll));
    EXPECT_EQ(Table()->rowCount(), 0);
    Click(Press(CompareControl::UndoRemove));
    EXPECT_EQ(Table()->rowCount(), 3);
    EXPECT_EQ(RowName(1), labels[2]);
}

// The same data twice is refused with a message naming the dataset.
TEST_F(CompareStrainsWindowTest, TheSameDataTwiceIsRefusedByName) {
    Open();
    AddFiles({Example("example.txt")});
    dialogs.ExpectOpenFiles({Example("example.txt")});
    dialogs.ExpectMessageBox();
    Click(Press(CompareControl::AddFiles));
    EXPECT_EQ(Table()->rowCount(), 1);
    EXPECT_TRUE(dialogs.shown().back().text.contains("its rows are those of 'Toxicity test"));
    EXPECT_EQ(dialogs.shown().back().icon, MessageIcon::Warning);
}

// A ratio whose limits exist but cannot be relied on is marked in the table,
// and its tooltip and description say why.
TEST_F(CompareStrainsWindowTest, UnreliableLimitsAreMarkedAndSayWhy) {
    Open();
    TempFolder folder;
    AddFiles({Example("example.txt"),
              QString::fromStdString(folder.Write(
                  "weak.txt", "\"Weak\"\n\"x\"\n\"y\"\n0,50,0\n1,50,10\n2,50,14\n4,50,17\n8,50,22\n"))});
    auto* note = Part<QLabel>(CompareControl::TableNote);
    EXPECT_TRUE(note->isVisibleTo(window));
    const std::vector<std::string> header = Header();
    const int limits =
        static_cast<int>(std::find(header.begin(), header.end(), "RR50 95% limits") - header.begin());
    QTableWidgetItem* cell = Table()->item(1, limits);
    EXPECT_TRUE(cell->text().endsWith(QString::fromUtf8(kUnreliableMark))) << cell->text().toStdString();
    EXPECT_NE(cell->toolTip().indexOf("The limits are unreliable because g of 'Weak' is 0.547"), -1)
        << cell->toolTip().toStdString();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Table());
    QAccessibleInterface* spoken = face->tableInterface()->cellAt(1, limits);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Description), cell->toolTip());
    // A sound ratio is not marked.
    dialogs.ExpectQuestion(true);
    Table()->setFocus();
    Table()->selectRow(0);
    QTest::keyClick(Table(), Qt::Key_Delete);
    EXPECT_FALSE(note->isVisibleTo(window));
}

// The chart's legend names every one of twenty datasets whole, within the
// chart and clear of its plot; a screen reader reads the chart as text.
TEST_F(CompareStrainsWindowTest, TheLegendNamesTwentyDatasetsWholeAndTheChartReadsAsText) {
    Open();
    TempFolder folder;
    QStringList files;
    for (int k = 1; k <= kMaxStrains; ++k) {
        // Forty characters, the last two the dataset's number.
        const std::string label = "Field population of the districts no. " +
                                  std::string(k < 10 ? "0" : "") + std::to_string(k);
        ASSERT_EQ(label.size(), 40u);
        files << QString::fromStdString(folder.Write(
            "f" + std::to_string(k) + ".txt",
            "\"" + label +
                "\"\n\"x\"\n\"y\"\n0,49,0\n2.6,50,6\n3.8,48,16\n5.1,46,24\n7.7,49,42\n10.2,50," +
                std::to_string(50 - k) + "\n"));
    }
    AddFiles(files);
    ASSERT_EQ(Table()->rowCount(), kMaxStrains);
    auto* chart = Part<ChartWidget>(CompareControl::Chart);
    QCoreApplication::processEvents();
    QGraphicsItem* legend = nullptr;
    for (QGraphicsItem* item : chart->chart()->childItems()) {
        if (item->data(kStrainLegendNames).canConvert<QStringList>() &&
            !item->data(kStrainLegendNames).toStringList().isEmpty())
            legend = item;
    }
    ASSERT_NE(legend, nullptr);
    QStringList expected;
    for (const Strain& strain : Logic().Set().Strains())
        expected << QString::fromStdString(
            LegendLabel(strain.label, &strain == &Logic().Set().Strains()[0]));
    EXPECT_EQ(legend->data(kStrainLegendNames).toStringList(), expected);
    EXPECT_TRUE(expected[19].contains("districts no. 20"));
    const QRectF area = legend->sceneBoundingRect();
    EXPECT_TRUE(chart->chart()->rect().contains(area)) << area.width() << " x " << area.height();
    const QRectF plot = chart->chart()->plotArea();
    EXPECT_FALSE(area.intersects(plot));
    // The plot takes the room the legend leaves: below it only the axis's
    // labels and title.
    EXPECT_LT(area.top() - plot.bottom(), 60) << plot.bottom() << " to " << area.top();
    EXPECT_GE(area.width(), 2 * QFontMetricsF(QFont("Arial", 8)).horizontalAdvance(expected[1]));

    // The add buttons say why they are greyed out.
    EXPECT_FALSE(Press(CompareControl::AddFiles)->isEnabled());
    EXPECT_EQ(Press(CompareControl::AddFiles)->toolTip(),
              "A comparison takes at most 20 datasets: remove one to add another.");
    EXPECT_NE(Status()->text().indexOf("the most it takes"), -1);

    const QString text = AccessibleText(chart, QAccessible::Description);
    EXPECT_TRUE(
        text.contains("Field population of the districts no. 01, the reference: 5 observed "
                      "points; line Probit = "));
    EXPECT_TRUE(text.contains("districts no. 20: 5 observed points"));
    EXPECT_EQ(text.count("LD50 "), kMaxStrains);
    EXPECT_EQ(AccessibleText(chart), "Chart of the strains");
}

// Print gives the report, not a picture of the window: here, without a
// printer, a PDF of as many pages as it takes.
TEST_F(CompareStrainsWindowTest, PrintGivesTheWholeReportOnAsManyPagesAsItTakes) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a printer is installed here";
    Open();
    AddThreeExamples();
    ChooseLevels("10, 25, 50, 75, 90, 95, 99");
    TempFolder folder;
    const QString pdf = QString::fromStdString((folder.Path() / "strains.pdf").string());
    const std::size_t before = dialogs.shown().size();
    dialogs.ExpectQuestion(true);
    dialogs.ExpectSaveFile(pdf);
    dialogs.ExpectMessageBox();
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(dialogs.AllAnswered());
    EXPECT_EQ(dialogs.shown()[before].text,
              "No printer is installed. Save \"Comparison of strains\" as a PDF file instead?");
    // The save dialog offered the folder the data came from.
    EXPECT_EQ(dialogs.shown()[before + 1].defaultText, QString(PROBIT_EXAMPLES_DIR) + "/strains.pdf");
    const std::string written = ReadWholeFile(pdf.toStdString());
    ASSERT_EQ(written.substr(0, 5), "%PDF-");
    int pages = 0;
    for (std::size_t at = written.find("/Type /Page"); at != std::string::npos;
         at = written.find("/Type /Page", at + 1)) {
        if (written.compare(at, 12, "/Type /Pages") != 0) ++pages;
    }
    EXPECT_GE(pages, 2);
    EXPECT_NE(Status()->text().indexOf("strains.pdf"), -1);
}

// The window's commands by their keys, and the files' folder remembered.
TEST_F(CompareStrainsWindowTest, KeysReachTheCommandsAndTheDialogsStartInTheLastFolder) {
    Open();
    dialogs.ExpectOpenFiles({Example("example.txt"), Example("resistant.txt")});
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(Table()->rowCount(), 2);
    // Every button and label has an Alt key of its own.
    std::set<QString> keys;
    for (const CompareControlName& entry : kCompareControls) {
        if (!*entry.caption) continue;
        const QString key = QKeySequence::mnemonic(entry.caption).toString();
        EXPECT_FALSE(key.isEmpty()) << entry.objectName;
        EXPECT_TRUE(keys.insert(key).second) << entry.objectName << " shares " << key.toStdString();
    }
    EXPECT_TRUE(keys.insert(QKeySequence::mnemonic(kShowLinesView).toString()).second == false);
    EXPECT_TRUE(keys.insert(QKeySequence::mnemonic(kShowTests).toString()).second == false);
    QTest::keyClick(window, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Part<QLineEdit>(CompareControl::Levels));
    dialogs.ExpectOpenFiles({});
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(dialogs.shown().back().defaultText, QString(PROBIT_EXAMPLES_DIR));

    TempFolder folder;
    const QString report = QString::fromStdString((folder.Path() / "mine.txt").string());
    dialogs.ExpectSaveFile(report);
    dialogs.ExpectMessageBox();
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.shown()[dialogs.shown().size() - 2].defaultText,
              QString(PROBIT_EXAMPLES_DIR) + "/strains.txt");
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "mine.csv"));

    // The chart image: offered in the folder last used, confirmed in the status line.
    const QString image = QString::fromStdString((folder.Path() / "chart.png").string());
    dialogs.ExpectSaveFile(image);
    Part<ChartWidget>(CompareControl::Chart)->findChild<QAction*>("saveChartAsImage")->trigger();
    EXPECT_EQ(dialogs.shown().back().defaultText,
              QString::fromStdString((folder.Path() / "strains-chart.png").string()));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "chart.png"));
    EXPECT_EQ(Status()->text(), QString("Saved the chart as '%1'.").arg(image));
    EXPECT_EQ(AccessibleText(Status()), Status()->text());
}

// The faults Qt reports while a dataset is renamed, removed and the table
// refilled: an editor that is not the view's, a cell that is gone.
TEST_F(CompareStrainsWindowTest, RenamingAndRefillingTheTableRaiseNoWarnings) {
    Open();
    AddThreeExamples();
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtWarningMsg) warnings << text;
        });
    Table()->setFocus();
    Table()->selectRow(1);
    dialogs.ExpectInputBox(QString("Renamed"));
    QTest::keyClick(Table(), Qt::Key_F2);
    dialogs.ExpectInputBox(QString(""));  // an empty name: refused, the name stays
    dialogs.ExpectMessageBox();
    QTest::keyClick(Table(), Qt::Key_F2);
    EXPECT_EQ(Logic().Set().Strains()[1].label, "Renamed");
    Table()->selectRow(2);
    QTest::keyClick(Table(), Qt::Key_Delete);
    ChooseLevels("25");
    QCoreApplication::processEvents();
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join("\n").toStdString();
    EXPECT_EQ(Table()->rowCount(), 2);
}

}  // namespace

namespace {

QString TableFile(const char* name) {
    return QString(PROBIT_TEST_DATA_DIR) + "/tables/" + name;
}

}  // namespace

// "Add a table..." reads a table's datasets through the column dialog, which
// proposes the columns; the replicates are kept, or pooled when chosen, and
// their agreement is in the tests.
TEST_F(CompareStrainsWindowTest, AddATableReadsItsDatasetsThroughTheColumnDialog) {
    Open();
    dialogs.ExpectOpenFile(TableFile("season.xlsx"));
    dialogs.ExpectTableColumns([](TableImportLogic& table) {
        EXPECT_EQ(table.Where(), "season.xlsx, sheet 'Season', header in row 1");
        EXPECT_EQ(table.ColumnOf(TableRole::Dose), 2);
        EXPECT_EQ(table.Problem(), "");
        return true;
    });
    Click(Press(CompareControl::AddTable));
    ASSERT_EQ(Table()->rowCount(), 2);
    EXPECT_EQ(RowName(0), "Lab / Deltamethrin (reference)");
    EXPECT_EQ(Cell(0, "Doses used"), "5");
    EXPECT_EQ(Logic().Set().Strains()[0].population, "Lab");
    EXPECT_TRUE(Part<QPlainTextEdit>(CompareControl::Tests)
                    ->toPlainText()
                    .contains("'Lab / Deltamethrin': replicates: chi-square = 1.52 with 2 df"));
    EXPECT_EQ(Status()->text(), "Added 2 datasets of the table.");

    // The same header a second time: the columns as taken the last time, the
    // batches now pooled; the same rows are refused by name.
    dialogs.ExpectOpenFile(TableFile("season.csv"));
    dialogs.ExpectTableColumns([](TableImportLogic& table) {
        EXPECT_TRUE(table.Remembered());
        table.SetReplicates(ReplicateRule::Pooled);
        return true;
    });
    dialogs.ExpectMessageBox();
    Click(Press(CompareControl::AddTable));
    ASSERT_EQ(Table()->rowCount(), 3);
    EXPECT_EQ(Cell(2, "Doses used"), "4");  // Lab's two batches of 0.25 pooled
    EXPECT_TRUE(dialogs.shown().back().text.contains("its rows are those of 'Bouaké / Deltamethrin'"));

    // A table with bad cells: the good datasets added, the bad ones named.
    dialogs.ExpectQuestion(true);
    Click(Press(CompareControl::RemoveAll));
    dialogs.ExpectOpenFile(TableFile("bad-cells.csv"));
    dialogs.ExpectTableColumns([](TableImportLogic&) { return true; });
    dialogs.ExpectMessageBox();
    Click(Press(CompareControl::AddTable));
    EXPECT_EQ(Table()->rowCount(), 2);
    EXPECT_TRUE(
        dialogs.shown().back().text.contains("row 10, column C (Conc (mg/L)): '1x' is not a number"));
    EXPECT_EQ(dialogs.shown().back().icon, MessageIcon::Warning);

    // Cancelled: nothing changes.
    dialogs.ExpectOpenFile(TableFile("season.ods"));
    dialogs.ExpectTableColumns([](TableImportLogic&) { return false; });
    Click(Press(CompareControl::AddTable));
    EXPECT_EQ(Table()->rowCount(), 2);
}

// A table of more datasets than the comparison takes offers them as a list.
TEST_F(CompareStrainsWindowTest, MoreDatasetsThanFitAreOfferedAsAList) {
    Open();
    TempFolder folder;
    std::string csv = "Strain,Dose,N,Dead\n";
    for (int i = 1; i <= 25; ++i) {
        const std::string name = "S" + std::to_string(i);
        csv += name + ",0,20,0\n" + name + ",1," + "20," + std::to_string(3 + i % 5) + "\n" + name +
               ",2,20," + std::to_string(9 + i % 4) + "\n" + name + ",4,20," +
               std::to_string(15 + i % 3) + "\n";
    }
    folder.Write("many.csv", csv);
    dialogs.ExpectOpenFile(QString::fromStdString((folder.Path() / "many.csv").string()));
    dialogs.ExpectTableColumns([](TableImportLogic&) { return true; });
    dialogs.ExpectChooseItems({0, 4, 24});
    Click(Press(CompareControl::AddTable));
    ASSERT_EQ(Table()->rowCount(), 3);
    EXPECT_EQ(RowName(2), "S25");
    const ScriptedDialogs::Shown& list = dialogs.shown().back();
    EXPECT_EQ(list.text,
              "The table holds 25 datasets; the comparison takes 20 more. Choose the datasets to add.");
    EXPECT_EQ(list.defaultText.count('\n'), 24);
}

// The column dialog shows the table's first rows and its role boxes; a
// mapping that cannot read datasets says why, and "Read the datasets" waits.
TEST_F(CompareStrainsWindowTest, TheColumnDialogShowsThePreviewAndWhyTheColumnsCannotBeRead) {
    TableImportLogic table;
    ASSERT_EQ(table.Open(TableFile("merged-header.xlsx").toStdString()), "");
    TableColumnsDialog dialog(table);
    dialog.show();
    auto* preview = dialog.findChild<QTableWidget*>(Control(TableColumnsControl::Preview).objectName);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->horizontalHeaderItem(4)->text(), "E (Number tested)");
    EXPECT_EQ(preview->verticalHeaderItem(0)->text(), "4");
    EXPECT_EQ(preview->item(0, 0)->text(), "Lab");
    auto* dead = dialog.findChild<QComboBox*>(Control(TableColumnsControl::Dead).objectName);
    auto* read = dialog.findChild<QPushButton*>(Control(TableColumnsControl::Read).objectName);
    auto* problem = dialog.findChild<QLabel*>(Control(TableColumnsControl::Problem).objectName);
    ASSERT_TRUE(dead && read && problem);
    EXPECT_EQ(dead->currentText(), "F (Number dead)");
    EXPECT_TRUE(read->isEnabled());
    dead->setCurrentIndex(0);  // (none)
    EXPECT_EQ(table.ColumnOf(TableRole::Dead), -1);
    EXPECT_EQ(problem->text(), "No column is the number dead (or the percent mortality).");
    EXPECT_EQ(AccessibleText(problem), problem->text());
    EXPECT_FALSE(read->isEnabled());
    // A column given to another role leaves the one it had.
    auto* dose = dialog.findChild<QComboBox*>(Control(TableColumnsControl::Dose).objectName);
    dose->setCurrentIndex(1 + 3);  // D (Rep)
    EXPECT_EQ(table.ColumnOf(TableRole::Replicate), -1);
    auto* replicate = dialog.findChild<QComboBox*>(Control(TableColumnsControl::Replicate).objectName);
    EXPECT_EQ(replicate->currentText(), "(none)");
    // Every control is named for a screen reader and reached by Tab.
    for (const TableColumnsControlName& entry : kTableColumnsControls) {
        auto* control = dialog.findChild<QWidget*>(entry.objectName);
        ASSERT_NE(control, nullptr) << entry.objectName;
        // A box of choices speaks its choice as its name; its own name is kept
        // for the platforms that read it.
        if (qobject_cast<QComboBox*>(control)) {
            EXPECT_EQ(control->accessibleName(), entry.accessibleName) << entry.objectName;
        } else if (*entry.accessibleName) {
            EXPECT_EQ(AccessibleText(control), entry.accessibleName) << entry.objectName;
        }
    }
}

// "Save as workbook..." writes the workbook (and its sheets as CSV when
// asked) whole; "Export as data file..." writes the selected dataset as a
// data file of the program's format that reads back as the same dataset.
TEST_F(CompareStrainsWindowTest, SaveAsWorkbookAndExportAsDataFile) {
    Open();
    dialogs.ExpectOpenFile(TableFile("season.csv"));
    dialogs.ExpectTableColumns([](TableImportLogic&) { return true; });
    Click(Press(CompareControl::AddTable));
    TempFolder folder;
    const std::string workbook = (folder.Path() / "season.xlsx").string();
    dialogs.ExpectSaveFile(QString::fromStdString(workbook));
    dialogs.ExpectQuestion(true);
    dialogs.ExpectMessageBox();
    Click(Press(CompareControl::SaveWorkbook));
    const TableFileRead lines = ReadTableFile(workbook, "Lines");
    ASSERT_TRUE(lines.Ok()) << lines.error;
    EXPECT_EQ(CellAt(lines.grid.rows[1], 0).text, "Lab / Deltamethrin");
    EXPECT_EQ(ReadWholeFile((folder.Path() / "season-lines.csv").string()),
              SheetCsv(Logic().WorkbookSheets()[0]));

    Table()->selectRow(1);
    const std::string dataFile = (folder.Path() / "bouake.txt").string();
    dialogs.ExpectSaveFile(QString::fromStdString(dataFile));
    Click(Press(CompareControl::SaveDataFile));
    const DataFileRead read = ::ReadDataFile(dataFile);
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(RowsOf(read.dataset), RowsOf(Logic().Set().Strains()[1].dataset));
    EXPECT_EQ(read.dataset.description, "Project: Bouaké / Deltamethrin");
}

// The conventions and the synergist are chosen in their boxes, and the area
// under the table shows the limits of the selected dataset compared.
TEST_F(CompareStrainsWindowTest, TheConventionsAndTheSynergistAreChosenInTheirBoxes) {
    Open();
    AddFiles({Example("example.txt"), Example("resistant.txt"), Example("resistant-pbo.txt")});
    // The captions are the presentation's, with an Alt key.
    for (const auto& [role, caption] :
         {std::pair{CompareControl::HeterogeneityLabel, kHeterogeneityCaption},
          std::pair{CompareControl::LimitsLabel, kLimitsCaption},
          std::pair{CompareControl::MeasureLabel, kMeasureCaption}}) {
        EXPECT_EQ(Part<QLabel>(role)->text().remove('&'), caption);
    }
    auto* heterogeneity = Part<QComboBox>(CompareControl::Heterogeneity);
    auto* limits = Part<QComboBox>(CompareControl::Limits);
    auto* measure = Part<QComboBox>(CompareControl::Measure);
    auto* synergist = Part<QComboBox>(CompareControl::Synergist);
    ASSERT_EQ(limits->count(), 3);

    measure->setCurrentIndex(static_cast<int>(DoseMeasure::Concentration));
    EXPECT_EQ(Part<QLabel>(CompareControl::LevelsLabel)->text(), "&LC levels (%):");
    EXPECT_EQ(Header()[5], "LC50");
    heterogeneity->setCurrentIndex(static_cast<int>(ApplyHeterogeneity::Always));
    EXPECT_EQ(Logic().Heterogeneity(), ApplyHeterogeneity::Always);
    // Profile limits with the classic fit: refused in a message, the box back.
    dialogs.ExpectMessageBox();
    limits->setCurrentIndex(static_cast<int>(LimitsMethod::Profile));
    EXPECT_EQ(dialogs.shown().back().icon, MessageIcon::Warning);
    EXPECT_EQ(limits->currentIndex(), static_cast<int>(LimitsMethod::Fiducial));
    Part<QComboBox>(CompareControl::Fit)
        ->setCurrentIndex(static_cast<int>(CompareFit::MaximumLikelihood));
    limits->setCurrentIndex(static_cast<int>(LimitsMethod::Profile));
    EXPECT_EQ(Logic().Limits(), LimitsMethod::Profile);

    // The box of the synergist speaks for the selected dataset only.
    Table()->clearSelection();
    EXPECT_FALSE(synergist->isEnabled());
    Table()->selectRow(2);
    ASSERT_TRUE(synergist->isEnabled());
    ASSERT_EQ(synergist->count(), 3);
    synergist->setCurrentIndex(2);
    EXPECT_EQ(Logic().Set().WithoutSynergist(2), 1);
    EXPECT_NE(Cell(2, "SR50"), "");
    EXPECT_EQ(synergist->currentIndex(), 2);
    Table()->selectRow(1);
    EXPECT_EQ(synergist->currentIndex(), 0);

    // The limits compared of the selected dataset, then the tests again.
    auto* tests = Part<QPlainTextEdit>(CompareControl::Tests);
    QPushButton* view = Press(CompareControl::TestsView);
    Table()->selectRow(2);
    Click(view);
    EXPECT_EQ(tests->toPlainText().toStdString(), Logic().LimitsComparison(2));
    EXPECT_EQ(AccessibleText(tests), "Limits compared");
    EXPECT_EQ(view->text(), kShowTests);
    Table()->selectRow(0);
    EXPECT_EQ(tests->toPlainText().toStdString(), Logic().LimitsComparison(0));
    Click(view);
    EXPECT_EQ(tests->toPlainText().toStdString(), Logic().TestsText());
    EXPECT_EQ(AccessibleText(tests), "Tests");

    // The saved report and table state the conventions.
    TempFolder folder;
    dialogs.ExpectSaveFile(QString::fromStdString((folder.Path() / "strains.txt").string()));
    dialogs.ExpectMessageBox();
    Click(Press(CompareControl::Save));
    const std::string report = ReadWholeFile(folder.Path() / "strains.txt");
    EXPECT_NE(report.find("Apply the heterogeneity factor: always"), std::string::npos);
    EXPECT_NE(report.find("Limits: 95 % by profile likelihood"), std::string::npos);
    EXPECT_NE(report.find("Measure: concentration (LC)"), std::string::npos);
    EXPECT_NE(ReadWholeFile(folder.Path() / "strains.csv").find(",always,profile,concentration"),
              std::string::npos);
}
