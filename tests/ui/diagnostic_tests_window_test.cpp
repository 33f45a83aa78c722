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
        QAccessibleInterface* face =
            QAccessible::queryAccessibleInterface(Part<QTableView>(DiagnosticControl::Results));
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
