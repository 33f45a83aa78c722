#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleTableInterface>
#include <QChart>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScatterSeries>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "presentation/compare_strains.h"
#include "presentation/convention_choices.h"
#include "tests/test_support.h"
#include "tests/ui/accessibility_checks.h"
#include "tests/ui/main_window_driver.h"
#include "ui/chart_widget.h"
#include "ui/diagnostic_tests_controls.h"
#include "ui/diagnostic_tests_window.h"

namespace {

const QString kTests = QString(PROBIT_EXAMPLES_DIR) + "/diagnostic-tests.csv";

// The window "Diagnostic tests" opened from the main window's button "Tests".
class DiagnosticTestsWindowTest : public MainWindowDriver {
protected:
    QWidget* Open() {
        window = OpenFromMain(MainControl::DiagnosticTests, WindowKey::DiagnosticTests);
        return window;
    }
    template <class W>
    W* Part(DiagnosticControl role) const {
        return PartOf<W>(window, role);
    }
    const DiagnosticTestsLogic& Logic() const {
        return static_cast<DiagnosticTestsWindow*>(window)->Logic();
    }

    // The results' cells as the accessibility interface gives them to a screen reader.
    std::vector<std::vector<std::string>> SpokenResults() const {
        return SpokenCells(Part<QTableView>(DiagnosticControl::Results));
    }

    QWidget* window = nullptr;
};

TEST_F(DiagnosticTestsWindowTest, AFileIsJudgedAndItsCellsAreReadOutByAScreenReader) {
    ASSERT_TRUE(Open());
    dialogs.ExpectOpenFiles({kTests});
    Click(Part<QPushButton>(DiagnosticControl::AddFile));
    ASSERT_EQ(Logic().Results().size(), 9u);
    const std::vector<std::vector<std::string>> spoken = SpokenResults();
    ASSERT_EQ(spoken.size(), 9u);
    EXPECT_EQ(spoken[2][0], "Busia");
    EXPECT_EQ(spoken[2][7], "68.1 (56.9 to 76.8)");
    EXPECT_EQ(spoken[2][8], "Confirmed resistance");
    EXPECT_EQ(spoken[2][10], "PBO 4 %: partly restored");
    // The figure: a marker for each test and synergist arm, and its text alternative.
    auto* figure = Part<ChartWidget>(DiagnosticControl::Figure);
    int markers = 0;
    for (QAbstractSeries* series : figure->chart()->series()) {
        if (auto* scatter = qobject_cast<QScatterSeries*>(series)) markers += scatter->count();
    }
    EXPECT_EQ(markers, 10);
    EXPECT_NE(figure->accessibleDescription().indexOf("Busia, deltamethrin 0.05 %: 68.1 %"), -1);
    EXPECT_NE(Part<QPlainTextEdit>(DiagnosticControl::SchemeText)
                  ->toPlainText()
                  .indexOf("WHO tube test (2016)"),
              -1);

    // A cell typed in the grid is judged at once; a faulty one is named.
    auto* model = static_cast<QStandardItemModel*>(Part<QTableView>(DiagnosticControl::Grid)->model());
    model->item(5, 5)->setText("24/25 25/25 24/25 2x/25");
    EXPECT_EQ(SpokenResults()[5][11],
              "Row 6, column Treated: the dead of '2x/25': '2x' is not a whole number.");
    // The CDC's scheme through its box.
    auto* scheme = Part<QComboBox>(DiagnosticControl::Scheme);
    scheme->setFocus();
    QTest::keyClick(scheme, Qt::Key_Down);
    EXPECT_EQ(Logic().Scheme(), SchemeChoice::Cdc);
}

TEST_F(DiagnosticTestsWindowTest, SaveByItsKeyWritesTheReportTableAndFigureWhole) {
    ASSERT_TRUE(Open());
    dialogs.ExpectOpenFiles({kTests});
    Click(Part<QPushButton>(DiagnosticControl::AddFile));
    TempFolder folder;
    const QString chosen = QString::fromStdString((folder.Path() / "results.txt").string());
    dialogs.ExpectSaveFile(chosen);
    dialogs.ExpectMessageBox();
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier);
    for (const char* name : {"results.txt", "results.csv", "results.png", "results.svg"}) {
        EXPECT_TRUE(std::filesystem::exists(folder.Path() / name)) << name;
    }
    EXPECT_GT(std::filesystem::file_size(folder.Path() / "results.png"), 1000u);
    EXPECT_GT(std::filesystem::file_size(folder.Path() / "results.svg"), 1000u);
}

TEST_F(DiagnosticTestsWindowTest, TheDiscriminatingDoseOfAReferenceFile) {
    ASSERT_TRUE(Open());
    dialogs.ExpectOpenFiles({QString(PROBIT_EXAMPLES_DIR) + "/example.txt"});
    Click(Part<QPushButton>(DiagnosticControl::ReferenceFile));
    EXPECT_NE(Part<QPlainTextEdit>(DiagnosticControl::Dose)
                  ->toPlainText()
                  .indexOf("Discriminating dose = 2 x LD99 = 34.5552741707293"),
              -1);
    // A level that is not one is refused with why.
    Part<QLineEdit>(DiagnosticControl::Level)->setText("100");
    dialogs.ExpectOpenFiles({QString(PROBIT_EXAMPLES_DIR) + "/example.txt"});
    dialogs.ExpectMessageBox();
    Click(Part<QPushButton>(DiagnosticControl::ReferenceFile));
    EXPECT_NE(dialogs.shown().back().text.indexOf("The level '100' is not used"), -1);
}

TEST_F(DiagnosticTestsWindowTest, TheDiscriminatingDoseOfADatasetOfATable) {
    ASSERT_TRUE(Open());
    auto* dose = Part<QPlainTextEdit>(DiagnosticControl::Dose);
    dialogs.ExpectOpenFiles({QString(PROBIT_EXAMPLES_DIR) + "/fumigant.txt"});
    Click(Part<QPushButton>(DiagnosticControl::ReferenceFile));
    const QString before = dose->toPlainText();
    ASSERT_TRUE(before.startsWith("Reference: "));
    // A header whose population no name gives: the user maps it, and the
    // mapping is remembered for the next time.
    TempFolder folder;
    const QString table =
        QString::fromStdString(folder.Write("colonies.csv",
                                            "Colony,Conc,Tested,Dead\n"
                                            "Lab,0,49,0\nLab,2.6,50,6\nLab,3.8,48,16\nLab,5.1,46,24\n"
                                            "Lab,7.7,49,42\nLab,10.2,50,44\n"
                                            "Field,0,25,1\nField,5,25,4\nField,10,25,9\nField,20,25,17\n"
                                            "Bad,1,25,30\nBad,2,25,20\n"));
    const QString refused = "The dataset 'Bad' of 'colonies.csv' was left out:";

    // The list cancelled: the text stays; the refused dataset is still named.
    dialogs.ExpectOpenFiles({table});
    dialogs.ExpectTableColumns([](TableImportLogic& columns) {
        columns.SetColumn(TableRole::Population, 0);
        return true;
    });
    dialogs.ExpectChooseItems({});
    dialogs.ExpectMessageBox();
    Click(Part<QPushButton>(DiagnosticControl::ReferenceFile));
    ASSERT_GE(dialogs.shown().size(), 2u);
    const ScriptedDialogs::Shown& list = dialogs.shown()[dialogs.shown().size() - 2];
    EXPECT_EQ(list.kind, ScriptedDialogs::Kind::ChooseItems);
    EXPECT_EQ(list.text,
              "The table holds 2 datasets. Choose the one to take the discriminating dose from.");
    EXPECT_EQ(list.defaultText, "Lab\nField");
    EXPECT_TRUE(dialogs.shown().back().text.startsWith(refused))
        << dialogs.shown().back().text.toStdString();
    EXPECT_EQ(dose->toPlainText(), before);

    // The column dialog cancelled: nothing else opens, nothing changes.
    dialogs.ExpectOpenFiles({table});
    dialogs.ExpectTableColumns([](TableImportLogic&) { return false; });
    Click(Part<QPushButton>(DiagnosticControl::ReferenceFile));
    EXPECT_EQ(dose->toPlainText(), before);

    // A dataset chosen: its dose, named by its label and the table.
    dialogs.ExpectOpenFiles({table});
    dialogs.ExpectTableColumns([](TableImportLogic& columns) {
        EXPECT_TRUE(columns.Remembered());
        EXPECT_EQ(columns.ColumnOf(TableRole::Population), 0);
        return true;
    });
    dialogs.ExpectChooseItems({0});
    dialogs.ExpectMessageBox();
    Click(Part<QPushButton>(DiagnosticControl::ReferenceFile));
    const QString text = dose->toPlainText();
    EXPECT_TRUE(text.startsWith("Reference: 'Lab' of the table " + table + "\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("Discriminating dose = 2 x LD99 = 34.5552741707293"))
        << text.toStdString();
    EXPECT_TRUE(dialogs.shown().back().text.startsWith(refused));
    EXPECT_EQ(dialogs.shown().back().icon, MessageIcon::Warning);

    // A table of one good dataset takes it without a list; one of none says why.
    const QString one =
        QString::fromStdString(folder.Write("one.csv",
                                            "Colony,Conc,Tested,Dead\nField,0,25,1\nField,5,25,4\n"
                                            "Field,10,25,9\nField,20,25,17\n"));
    dialogs.ExpectOpenFiles({one});
    dialogs.ExpectTableColumns([](TableImportLogic&) { return true; });
    Click(Part<QPushButton>(DiagnosticControl::ReferenceFile));
    EXPECT_TRUE(dose->toPlainText().startsWith("Reference: 'Field' of the table "))
        << dose->toPlainText().toStdString();
    const QString field = dose->toPlainText();
    const QString none = QString::fromStdString(
        folder.Write("none.csv", "Colony,Conc,Tested,Dead\nBad,1,25,30\nBad,2,25,20\n"));
    dialogs.ExpectOpenFiles({none});
    dialogs.ExpectTableColumns([](TableImportLogic&) { return true; });
    dialogs.ExpectMessageBox();
    Click(Part<QPushButton>(DiagnosticControl::ReferenceFile));
    EXPECT_TRUE(dialogs.shown().back().text.startsWith(
        "'none.csv' holds no dataset to take the dose from:\nThe dataset 'Bad' of 'none.csv' was left "
        "out:"))
        << dialogs.shown().back().text.toStdString();
    EXPECT_EQ(dose->toPlainText(), field);
    // The open dialog offers both kinds of file.
    EXPECT_TRUE(dialogs.shown().back().kind == ScriptedDialogs::Kind::MessageBox);
    for (const ScriptedDialogs::Shown& shown : dialogs.shown()) {
        if (shown.kind != ScriptedDialogs::Kind::OpenFiles) continue;
        EXPECT_TRUE(
            shown.text.startsWith("Data files (*.txt *.dat *.csv);;Tables (*.csv *.tsv *.txt "
                                  "*.xlsx *.ods)"))
            << shown.text.toStdString();
    }
}

TEST_F(DiagnosticTestsWindowTest, TheDoseFollowsItsBoxesOnceItsReferenceIsGiven) {
    ASSERT_TRUE(Open());
    auto* dose = Part<QPlainTextEdit>(DiagnosticControl::Dose);
    auto* measure = Part<QComboBox>(DiagnosticControl::Measure);
    auto* level = Part<QLineEdit>(DiagnosticControl::Level);
    // No reference yet: a box changed works nothing out and asks nothing.
    measure->setCurrentIndex(static_cast<int>(DoseMeasure::Time));
    Type(level, "95");
    Enter(level);
    EXPECT_EQ(dose->toPlainText(), "");
    EXPECT_TRUE(dialogs.shown().empty());

    const std::string example = std::string(PROBIT_EXAMPLES_DIR) + "/example.txt";
    dialogs.ExpectOpenFiles({QString::fromStdString(example)});
    Click(Part<QPushButton>(DiagnosticControl::ReferenceFile));
    ASSERT_TRUE(dose->toPlainText().contains("Discriminating time = 2 x LT95 = "));
    // The measure, the level once entered and the limits: the text is the
    // dose a fresh reference by the boxes gives.
    measure->setCurrentIndex(static_cast<int>(DoseMeasure::Concentration));
    EXPECT_TRUE(dose->toPlainText().contains("Discriminating concentration = 2 x LC95 = "));
    Type(level, "99");
    Enter(level);
    EXPECT_TRUE(dose->toPlainText().contains("Discriminating concentration = 2 x LC99 = "));
    Part<QComboBox>(DiagnosticControl::Limits)->setCurrentIndex(static_cast<int>(LimitsMethod::Delta));
    const FitChoice delta = {.limits = LimitsMethod::Delta};
    EXPECT_EQ(
        dose->toPlainText().toStdString(),
        DiagnosticTestsLogic().DoseFromFile(example, delta, "99", "2", DoseMeasure::Concentration).text);
    EXPECT_TRUE(
        Part<QLabel>(DiagnosticControl::Status)->text().startsWith("Discriminating concentration = "));
    // Profile limits the classic fit has not: refused with why, and no text
    // is left that the boxes no longer give; a fit that has them brings it back.
    dialogs.ExpectMessageBox();
    Part<QComboBox>(DiagnosticControl::Limits)->setCurrentIndex(static_cast<int>(LimitsMethod::Profile));
    EXPECT_NE(dialogs.shown().back().text.indexOf("The line cannot be fitted: "), -1);
    EXPECT_EQ(dose->toPlainText(), "");
    Part<QComboBox>(DiagnosticControl::Fit)
        ->setCurrentIndex(static_cast<int>(CompareFit::MaximumLikelihood));
    EXPECT_TRUE(dose->toPlainText().contains("Limits: 95 % by profile likelihood"));
    EXPECT_TRUE(dose->toPlainText().contains("Discriminating concentration = 2 x LC99 = "));
}

TEST_F(DiagnosticTestsWindowTest, TheDiscriminatingDoseTakesTheConventionsAndTheMeasureOfItsBoxes) {
    ASSERT_TRUE(Open());
    // Every label and button has an Alt key of its own; the conventions'
    // captions are the presentation's.
    std::set<QString> keys;
    for (const DiagnosticControlName& entry : kDiagnosticControls) {
        if (!*entry.caption) continue;
        const QString key = QKeySequence::mnemonic(entry.caption).toString();
        EXPECT_FALSE(key.isEmpty()) << entry.objectName;
        EXPECT_TRUE(keys.insert(key).second) << entry.objectName << " shares " << key.toStdString();
    }
    for (const auto& [role, caption] :
         {std::pair{DiagnosticControl::HeterogeneityLabel, kHeterogeneityCaption},
          std::pair{DiagnosticControl::LimitsLabel, kLimitsCaption},
          std::pair{DiagnosticControl::MeasureLabel, kMeasureCaption}}) {
        EXPECT_EQ(Part<QLabel>(role)->text().remove('&'), caption);
    }
    Part<QComboBox>(DiagnosticControl::Heterogeneity)
        ->setCurrentIndex(static_cast<int>(ApplyHeterogeneity::Always));
    Part<QComboBox>(DiagnosticControl::Limits)->setCurrentIndex(static_cast<int>(LimitsMethod::Delta));
    Part<QComboBox>(DiagnosticControl::Measure)->setCurrentIndex(static_cast<int>(DoseMeasure::Time));
    EXPECT_EQ(Part<QLabel>(DiagnosticControl::LevelLabel)->text(), "LT le&vel (%):");
    EXPECT_EQ(AccessibleText(Part<QLineEdit>(DiagnosticControl::Level)), "LT level");
    const QString fumigant = QString(PROBIT_EXAMPLES_DIR) + "/fumigant.txt";
    dialogs.ExpectOpenFiles({fumigant});
    Click(Part<QPushButton>(DiagnosticControl::ReferenceFile));
    const QString text = Part<QPlainTextEdit>(DiagnosticControl::Dose)->toPlainText();
    const FitChoice choice = {.heterogeneity = ApplyHeterogeneity::Always,
                              .limits = LimitsMethod::Delta};
    EXPECT_EQ(text.toStdString(),
              DiagnosticTestsLogic()
                  .DoseFromFile(fumigant.toStdString(), choice, "99", "2", DoseMeasure::Time)
                  .text);
    EXPECT_TRUE(text.contains("Discriminating time = 2 x LT99 = "));
    EXPECT_TRUE(text.contains("Apply the heterogeneity factor: always"));
    EXPECT_TRUE(
        Part<QLabel>(DiagnosticControl::Status)->text().startsWith("Discriminating time = 2 x LT99 = "));
}

}  // namespace
