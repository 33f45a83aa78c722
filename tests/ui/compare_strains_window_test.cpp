#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTableInterface>
#include <QAction>
#include <QChart>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLogValueAxis>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "core/number_text.h"
#include "input/analysed_file.h"
#include "output/strain_report.h"
#include "output/csv_table.h"
#include "output/summary_table.h"
#include "tests/test_support.h"
#include "tests/ui/accessibility_checks.h"
#include "tests/ui/main_window_driver.h"
#include "ui/chart_widget.h"
#include "ui/compare_strains_window.h"
#include "ui/compare_strains_controls.h"

namespace {

QString Example(const char* name) { return QString(PROBIT_EXAMPLES_DIR) + "/" + name; }
QString Fixture(const char* name) { return QString(PROBIT_TEST_DATA_DIR) + "/" + name; }

// The window "Compare strains" opened from the main window, and its controls by role.
class CompareStrainsWindowTest : public MainWindowDriver {
protected:
    QWidget* Open() {
        Click(Button(MainControl::CompareStrains));
        window = navigator.Loaded(WindowKey::CompareStrains);
        EXPECT_NE(window, nullptr);
        if (!window) return nullptr;
        // Offscreen, the main window hidden after it takes the activation with it.
        QCoreApplication::processEvents();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }

    template <class W>
    W* Part(CompareControl role) const {
        auto* control = window->findChild<W*>(Control(role).objectName);
        EXPECT_NE(control, nullptr) << Control(role).objectName;
        return control;
    }
    QPushButton* Press(CompareControl role) const { return Part<QPushButton>(role); }
    QTableWidget* Table() const { return Part<QTableWidget>(CompareControl::Table); }
    const CompareStrainsLogic& Logic() const {
        return static_cast<CompareStrainsWindow*>(window)->Logic();
    }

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
        std::vector<std::vector<std::string>> cells;
        if (!face || !face->tableInterface()) return cells;
        QAccessibleTableInterface* table = face->tableInterface();
        for (int row = 0; row < table->rowCount(); ++row) {
            cells.emplace_back();
            for (int column = 0; column < table->columnCount(); ++column) {
                QAccessibleInterface* cell = table->cellAt(row, column);
                cells.back().push_back(cell ? cell->text(QAccessible::Name).toStdString() : "?");
            }
        }
        return cells;
    }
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

    void ChooseLevels(const QString& text) {
        auto* box = Part<QLineEdit>(CompareControl::Levels);
        Type(box, text);
        Enter(box);
    }

    QWidget* window = nullptr;
};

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
            EXPECT_EQ(isLabel->text(), entry.caption);
            label = isLabel;
            continue;
        }
        steps.push_back(control);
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
    dialogs.ExpectOpenFiles({Example("example.txt"), Fixture("more-dead.txt"), Example("resistant.txt")});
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

TEST_F(CompareStrainsWindowTest, TheTableShowsTheBatchsNumbersAndAScreenReaderReadsEveryCell) {
    Open();
    AddThreeExamples();
    StrainSet set;
    std::vector<AnalysedFile> files;
    for (const char* name : {"example.txt", "resistant.txt", "field.txt"}) {
        files.push_back(AnalyseDataFile(Example(name).toStdString()));
        set.Add({DefaultStrainLabel(files.back().state.dataTitle, files.back().path),
                 files.back().path, files.back().state});
    }
    const StrainTableTexts expected = StrainTableCells(MakeStrainTable(set), set.Levels());
    EXPECT_EQ(Header(), expected.header);
    EXPECT_EQ(SpokenCells(), expected.rows);
    // The same LD50 and b as probit-batch --summary gives for each file.
    for (int row = 0; row < 3; ++row) {
        const std::string record = SummaryTableRecord(files[row]);
        const AnalysisState& run = files[row].state;
        EXPECT_EQ(Cell(row, "LD50"), PlainNumberText(run.lethalDose[kLethalRowLD50]));
        EXPECT_NE(record.find(CsvNumber(run.lethalDose[kLethalRowLD50])), std::string::npos);
        EXPECT_EQ(Cell(row, "b ± SE").substr(0, PlainNumberText(run.slopeB).size()),
                  PlainNumberText(run.slopeB));
    }
    EXPECT_EQ(Cell(0, "RR50"), "");
    EXPECT_EQ(Cell(1, "RR50 differs"), "yes");
}

TEST_F(CompareStrainsWindowTest, ReferenceAndLevelsRefillTheTableAndABadEntryKeepsTheLastGoodLevels) {
    Open();
    AddThreeExamples();
    const std::string ratio = Cell(1, "RR50");
    Part<QComboBox>(CompareControl::Reference)->setCurrentIndex(1);
    EXPECT_EQ(Cell(1, "RR50"), "");
    EXPECT_NE(Cell(0, "RR50"), "");
    EXPECT_NE(Cell(0, "RR50"), ratio);
    EXPECT_NE(Cell(1, "Dataset").find("(reference)"), std::string::npos);
    EXPECT_NE(Part<QPlainTextEdit>(CompareControl::Tests)->toPlainText().indexOf(
                  "Parallelism with the reference \"Resistant"),
              -1);

    // The table's own way: the selected row's context menu.
    Table()->selectRow(2);
    Table()->findChild<QAction*>("actMakeReference")->trigger();
    EXPECT_EQ(Part<QComboBox>(CompareControl::Reference)->currentIndex(), 2);
    EXPECT_EQ(Cell(2, "RR50"), "");
    EXPECT_NE(Cell(1, "RR50"), "");

    ChooseLevels("25 95");
    EXPECT_EQ(Part<QLineEdit>(CompareControl::Levels)->text(), "25, 95");
    EXPECT_EQ(Cell(2, "LD95"), Logic().Table().rows[2][11]);
    EXPECT_NE(Cell(0, "RR25"), "");

    const std::size_t before = dialogs.shown().size();
    dialogs.ExpectMessageBox();
    ChooseLevels("25, 100");
    ASSERT_EQ(dialogs.shown().size(), before + 1);
    EXPECT_TRUE(dialogs.shown().back().text.contains("100")) << dialogs.shown().back().text.toStdString();
    EXPECT_EQ(Part<QLineEdit>(CompareControl::Levels)->text(), "25, 95");
    EXPECT_NE(Cell(2, "LD95"), "");
}

TEST_F(CompareStrainsWindowTest, TheChosenModelMakesTheTableAndTheTests) {
    Open();
    AddThreeExamples();
    const std::string probit = Cell(2, "LD50");
    Part<QComboBox>(CompareControl::Model)->setCurrentIndex(1);  // logit
    const FitChoice logit{ResponseModel::Logit, FitMethod::Classic, NaturalMortality::Fixed};
    const ModelFit fit = FitModel(Logic().Set().Strains()[2].state, logit);
    ASSERT_TRUE(fit.Fitted());
    EXPECT_EQ(Cell(2, "LD50"), PlainNumberText(FitLethalDoseAt(fit, 50).dose));
    EXPECT_NE(Cell(2, "LD50"), probit);
    EXPECT_NE(Part<QPlainTextEdit>(CompareControl::Tests)->toPlainText().indexOf("logit lines"), -1);
    // The fit box chooses the fit of the same model.
    Part<QComboBox>(CompareControl::Fit)->setCurrentIndex(1);
    const ModelFit ml = FitModel(Logic().Set().Strains()[2].state,
                                 {ResponseModel::Logit, FitMethod::MaximumLikelihood,
                                  NaturalMortality::Fixed});
    EXPECT_EQ(Cell(2, "LD50"), PlainNumberText(FitLethalDoseAt(ml, 50).dose));
}

TEST_F(CompareStrainsWindowTest, SaveWritesTheReportAndTheTableWhole) {
    Open();
    AddThreeExamples();
    TempFolder folder;
    const std::string report = (folder.Path() / "strains.txt").string();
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
    EXPECT_EQ(ReadWholeFile(report), "kept");

    // When the table cannot be written, neither file is, and the message names it.
    const std::string blockedReport = (folder.Path() / "blocked.txt").string();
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
        for (std::size_t i = 0; i < 3; ++i) {
            const std::string label = Logic().Set().Strains()[i].label;
            EXPECT_EQ(points[i]->name().toStdString(), i == 0 ? label + " (reference)" : label);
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

TEST_F(CompareStrainsWindowTest, TheChartsImageIsNeverWrittenOverADataFile) {
    TempFolder folder;
    const std::string field = folder.Write("field.txt", ReadWholeFile(Example("field.txt").toStdString()));
    std::filesystem::create_symlink("field.txt", folder.Path() / "strains.png");
    Open();
    AddFiles({Example("example.txt"), QString::fromStdString(field)});
    const QString image = QString::fromStdString((folder.Path() / "strains.png").string());
    dialogs.ExpectSaveFile(image);
    dialogs.ExpectMessageBox();
    Part<ChartWidget>(CompareControl::Chart)->findChild<QAction*>("saveChartAsImage")->trigger();
    EXPECT_EQ(dialogs.shown().back().text, "Cannot write '" + image + "': it is a symbolic link to '" +
                                               QString::fromStdString(field) +
                                               "', a data file of this comparison.");
    EXPECT_TRUE(ReadWholeFile(field) == ReadWholeFile(Example("field.txt").toStdString())) << "the data file was changed";
}

TEST_F(CompareStrainsWindowTest, TheMainWindowsRunIsAddedAndDeleteRemovesTheSelectedDataset) {
    Open();
    EXPECT_FALSE(Press(CompareControl::AddMainData)->isEnabled());
    EXPECT_FALSE(Press(CompareControl::Save)->isEnabled());
    Click(Press(CompareControl::MainForm));
    RunTheExample();
    Open();
    ASSERT_TRUE(Press(CompareControl::AddMainData)->isEnabled());
    Click(Press(CompareControl::AddMainData));
    AddFiles({Example("resistant.txt")});
    ASSERT_EQ(Table()->rowCount(), 2);
    EXPECT_EQ(Cell(0, "Dataset"), "Typed data (reference)");
    EXPECT_EQ(Cell(0, "LD50"), PlainNumberText(state.lethalDose[kLethalRowLD50]));

    // Tab leaves the table; Delete removes the selected dataset.
    Table()->setFocus();
    Table()->selectRow(0);
    QTest::keyClick(Table(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Part<QPlainTextEdit>(CompareControl::Tests));
    Table()->setFocus();
    QTest::keyClick(Table(), Qt::Key_Delete);
    ASSERT_EQ(Table()->rowCount(), 1);
    EXPECT_EQ(Cell(0, "Dataset").find("Resistant"), 0u);
    EXPECT_EQ(Logic().Set().ReferenceIndex(), 0);
}

TEST_F(CompareStrainsWindowTest, ADatasetIsRenamedInTheTable) {
    Open();
    AddFiles({Example("example.txt"), Example("resistant.txt")});
    QTableWidgetItem* name = Table()->item(1, 0);
    ASSERT_TRUE(name->flags() & Qt::ItemIsEditable);
    name->setText("Field 2026");
    QCoreApplication::processEvents();
    EXPECT_EQ(Logic().Set().Strains()[1].label, "Field 2026");
    EXPECT_EQ(Part<QComboBox>(CompareControl::Reference)->itemText(1), "Field 2026");
    EXPECT_NE(Part<QPlainTextEdit>(CompareControl::Tests)->toPlainText().indexOf("\"Field 2026\""), -1);
    // The reference keeps its name when its mark is left in the edit.
    Table()->item(0, 0)->setText("Lab strain (reference)");
    QCoreApplication::processEvents();
    EXPECT_EQ(Logic().Set().Strains()[0].label, "Lab strain");
}

}  // namespace
