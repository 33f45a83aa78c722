#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "presentation/compare_strains.h"
#include "presentation/table_import.h"

namespace {

std::string Fixture(const std::string& name) {
    return std::string(PROBIT_TEST_DATA_DIR) + "/tables/" + name;
}

TEST(TableImportLogic, ShowsTheTableProposesItsColumnsAndReadsItsDatasets) {
    TableImportLogic table;
    // The first sheet holds notes, no table: the workbook opens at the next.
    ASSERT_EQ(table.Open(Fixture("second-sheet.xlsx")), "");
    EXPECT_EQ(table.Where(), "second-sheet.xlsx, sheet 'Field', header in row 1");
    EXPECT_EQ(table.Sheets(), (std::vector<std::string>{"Notes", "Field"}));
    EXPECT_NE(table.ChooseSheet(0), "");
    EXPECT_EQ(table.SheetIndex(), 1);
    EXPECT_EQ(table.ColumnChoices(),
              (std::vector<std::string>{"(none)", "A (Site)", "B (Insecticide)", "C (Conc (mg/L))",
                                        "D (Rep)", "E (Total)", "F (Dead)"}));
    ASSERT_EQ(table.Preview().size(), 8u);
    EXPECT_EQ(table.Preview()[0],
              (std::vector<std::string>{"2", "Lab", "Deltamethrin", "0", "1", "25", "1"}));
    EXPECT_EQ(table.Problem(), "");
    // Without the insecticide the datasets are the populations.
    table.SetColumn(TableRole::Insecticide, -1);
    const TableImport import = table.Read();
    ASSERT_EQ(import.strains.size(), 2u);
    EXPECT_EQ(import.strains[1].label, "Bouaké");
    EXPECT_EQ(import.strains[1].dataset.source, Fixture("second-sheet.xlsx"));
    EXPECT_EQ(import.rowsRead, 12);
    EXPECT_TRUE(import.strains[0].replicates.Tested());

    // The mapping is remembered for the same header, and kept as text.
    const MappingMemory memory = ParseMappingMemory(MappingMemoryText(table.Memory()));
    EXPECT_EQ(memory, table.Memory());
    TableImportLogic again(memory);
    ASSERT_EQ(again.Open(Fixture("season.csv")), "");
    EXPECT_TRUE(again.Remembered());
    EXPECT_EQ(again.ColumnOf(TableRole::Insecticide), -1);
    EXPECT_EQ(again.Where(), "season.csv (CSV, UTF-8), header in row 1");

    // Into a comparison, a second time refused by name.
    CompareStrainsLogic logic;
    EXPECT_TRUE(logic.AddStrains(import.strains, Fixture("second-sheet.xlsx")).Empty());
    const CompareMessage twice = logic.AddStrains(import.strains, Fixture("second-sheet.xlsx"));
    EXPECT_TRUE(twice.warning);
    EXPECT_NE(twice.text.find("0 datasets of 'second-sheet.xlsx' added."), std::string::npos)
        << twice.text;
    EXPECT_NE(logic.TestsText().find("Agreement of the replicate batches"), std::string::npos);
}

}  // namespace
