#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/number_text.h"
#include "core/strain_set.h"
#include "core/strain_tests.h"
#include "input/spreadsheet_file.h"
#include "input/table_datasets.h"
#include "input/table_file.h"
#include "input/text_table.h"
#include "output/csv_table.h"
#include "output/input_files.h"
#include "output/result_workbook.h"
#include "output/xlsx_workbook.h"

namespace {

std::string Fixture(const std::string& name) {
    return std::string(PROBIT_TEST_DATA_DIR) + "/tables/" + name;
}

// A set of the season's datasets, a third site, and the laboratory strain's
// deltamethrin with PBO.
StrainSet SeasonSet(const FitChoice& choice = {}) {
    const TableFileRead file = ReadTableFile(Fixture("season.csv"));
    TableRead read = ReadGridDatasets(file.grid, "");
    StrainSet set;
    for (const TableDataset& dataset : read.datasets) {
        set.Add({dataset.label, DatasetOf(dataset, ReplicateRule::Separate, Fixture("season.csv")),
                 dataset.population, dataset.insecticide, TestReplicateAgreement(BatchesOf(dataset))});
    }
    set.Add({"Lab / Deltamethrin + PBO",
             {{0, 50, 1}, {{0.05, 25, 3}, {0.1, 25, 8}, {0.25, 25, 15}, {0.5, 25, 22}}, "", ""},
             "Lab",
             "Deltamethrin + PBO"});
    set.Add({"=HYPERLINK(\"x\")", {{0, 20, 0}, {{1, 20, 4}, {2, 20, 9}, {4, 20, 16}}, "", ""}});
    set.MarkSynergistsByName();
    set.SetFitChoice(choice);
    return set;
}

const ResultSheet& SheetNamed(const std::vector<ResultSheet>& sheets, const std::string& name) {
    for (const ResultSheet& sheet : sheets) {
        if (sheet.name == name) return sheet;
    }
    static const ResultSheet none;
    ADD_FAILURE() << "no sheet " << name;
    return none;
}

TEST(ResultWorkbook, PrintsLethalDosesAndRatiosAsJournalsDo) {
    const struct {
        double value, lower, upper;
        const char* printed;
    } cases[] = {
        {4.1432, 3.5071, 4.7961, "4.14 (3.51-4.80)"},
        {0.031415, 0.02512, 0.03929, "0.0314 (0.0251-0.0393)"},
        {1234.6, 1102.3, 1389.9, "1235 (1102-1390)"},
        {1234.5, 1102.3, 1389.9, "1234 (1102-1390)"},  // halves to even, as everywhere
        {12.345, 9.8, 15.04, "12.3 (9.8-15.0)"},
        {4.1432, NAN, NAN, "4.14 (no limits)"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintedWithLimits(c.value, c.lower, c.upper), c.printed);
    EXPECT_EQ(FixedDecimalsText(2.5, 3), "2.500");
    EXPECT_EQ(FixedDecimalsText(NAN, 2), "Unavailable");
    EXPECT_EQ(SheetCsvPath("out/season.xlsx", "Lethal doses"), "out/season-lethal-doses.csv");
}

// The sheets hold each line's numbers as the fit gives them, and the ratios
// (by maximum likelihood, where both lethal doses are taken at the exact
// probit) are the quotients of the lethal doses of the same sheet.
TEST(ResultWorkbook, TheSheetsHoldTheLinesDosesRatiosTestsAndRows) {
    const StrainSet set =
        SeasonSet({ResponseModel::Probit, FitMethod::MaximumLikelihood, NaturalMortality::Fixed});
    const StrainTests tests = TestStrains(set);
    const std::vector<ResultSheet> sheets = ResultSheets(ResultsOfSet(set, tests));
    ASSERT_EQ(sheets.size(), 5u);
    EXPECT_EQ(sheets[0].name, "Lines");
    EXPECT_EQ(sheets[4].name, "Data");

    const ResultSheet& lines = SheetNamed(sheets, "Lines");
    ASSERT_EQ(lines.rows.size(), 4u);
    const ModelFit lab = FitModel(set.Strains()[0].dataset, set.Choice());
    EXPECT_EQ(lines.rows[0][8].number, lab.SlopeB());
    EXPECT_EQ(lines.rows[0][8].kind, SheetCellKind::Number);
    EXPECT_EQ(lines.rows[0][6].number, 125);                 // insects at the treated doses
    EXPECT_EQ(lines.rows[3][0].text, "'=HYPERLINK(\"x\")");  // the guard against formulas

    const ResultSheet& doses = SheetNamed(sheets, "Lethal doses");
    const auto ld = [&](const std::string& label, double level) {
        for (const auto& row : doses.rows) {
            if (row[0].text == label && row[3].number == level) return row[4].number;
        }
        ADD_FAILURE() << label << " " << level;
        return 0.0;
    };
    const ResultSheet& ratios = SheetNamed(sheets, "Ratios");
    int rr = 0, sr = 0;
    for (const auto& row : ratios.rows) {
        const double level = row[4].number;
        const double expected = ld(row[2].text, level) / ld(row[3].text, level);
        EXPECT_NEAR(row[5].number, expected, 1e-12 * expected) << row[1].text << " " << row[2].text;
        if (row[0].text == "RR") {
            ++rr;
            EXPECT_EQ(row[3].text,
                      row[2].text == "Lab / Deltamethrin + PBO" ? "" : "Lab / Deltamethrin");
        }
        if (row[0].text == "SR") {
            ++sr;
            // SR = LD(deltamethrin alone) / LD(with PBO), of the same strain.
            EXPECT_EQ(row[2].text, "Lab / Deltamethrin");
            EXPECT_EQ(row[3].text, "Lab / Deltamethrin + PBO");
            EXPECT_GT(row[5].number, 1);
        }
    }
    // Against the reference: Bouaké and the typed dataset, not the PBO
    // dataset (no reference of its insecticide but its own strain).
    EXPECT_EQ(rr, 2 * static_cast<int>(set.Levels().size()));
    EXPECT_EQ(sr, static_cast<int>(set.Levels().size()));

    const ResultSheet& testSheet = SheetNamed(sheets, "Tests");
    std::vector<std::string> names;
    for (const auto& row : testSheet.rows) names.push_back(row[0].text);
    EXPECT_EQ(names.front(), "equality");
    EXPECT_EQ(names.back(), "replicates agree");
    EXPECT_EQ(testSheet.rows.back()[1].text, "Lab / Deltamethrin");
    EXPECT_EQ(testSheet.rows.back()[3].number, set.Strains()[0].replicates.chiSquare);

    const ResultSheet& data = SheetNamed(sheets, "Data");
    EXPECT_EQ(data.rows.size(), 6u + 5u + 5u + 4u);
    EXPECT_EQ(data.rows[0][3].text, "control");
    EXPECT_EQ(data.rows[0][5].number, 50);
}

// Each sheet ends with the conventions its numbers were made by, its own
// columns staying where they were; the "Data" sheet states only the measure.
TEST(ResultWorkbook, EverySheetEndsWithTheConventionsItWasMadeBy) {
    const FitChoice ml{ResponseModel::Probit, FitMethod::MaximumLikelihood, NaturalMortality::Fixed};
    FitChoice chosen = ml;
    chosen.heterogeneity = ApplyHeterogeneity::Always;
    chosen.limits = LimitsMethod::Profile;
    const StrainSet plainSet = SeasonSet(ml);
    const StrainSet set = SeasonSet(chosen);
    const StrainTests plainTests = TestStrains(plainSet);
    const StrainTests tests = TestStrains(set);
    ComparisonResults results = ResultsOfSet(set, tests);
    results.measure = DoseMeasure::Concentration;
    const std::vector<ResultSheet> sheets = ResultSheets(results);
    const std::vector<ResultSheet> plain = ResultSheets(ResultsOfSet(plainSet, plainTests));
    ASSERT_EQ(sheets.size(), plain.size());
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const bool data = sheets[i].name == "Data";
        struct Case {
            std::vector<std::string> names, chosen, defaults;
        };
        const Case expected = data ? Case{{"Measure"}, {"concentration"}, {"dose"}}
                                   : Case{{"Heterogeneity rule", "Limits", "Measure"},
                                          {"always", "profile", "concentration"},
                                          {"significant", "fiducial", "dose"}};
        for (const auto& [sheet, values] :
             {std::pair{&sheets[i], &expected.chosen}, std::pair{&plain[i], &expected.defaults}}) {
            SCOPED_TRACE(sheet->name);
            const std::vector<std::string>& header = sheet->header;
            ASSERT_GT(header.size(), expected.names.size());
            const std::size_t own = header.size() - expected.names.size();
            EXPECT_EQ(std::vector<std::string>(header.begin() + static_cast<long>(own), header.end()),
                      expected.names);
            EXPECT_EQ(sheet->widths.size(), header.size());
            ASSERT_FALSE(sheet->rows.empty());
            for (const std::vector<SheetCell>& row : sheet->rows) {
                ASSERT_EQ(row.size(), header.size());
                for (std::size_t k = 0; k < values->size(); ++k)
                    EXPECT_EQ(row[own + k].text, (*values)[k]);
            }
        }
        EXPECT_EQ(sheets[i].header, plain[i].header);
    }
    // The names of the dose columns stay, whatever the measure.
    EXPECT_EQ(SheetNamed(sheets, "Lethal doses").header[4], "LD");
}

// The workbook read back by liborcus holds each sheet's cells as its CSV
// file does: every number a number, with the same 15 significant digits.
TEST(ResultWorkbook, TheWorkbookReadBackEqualsTheCsvOfEachSheet) {
    const StrainSet set = SeasonSet();
    const StrainTests tests = TestStrains(set);
    const std::vector<ResultSheet> sheets = ResultSheets(ResultsOfSet(set, tests));
    const WorkbookBytes workbook = XlsxOfSheets(sheets);
    ASSERT_TRUE(workbook.Ok()) << workbook.error;
    for (const ResultSheet& sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        const SpreadsheetRead read =
            ParseSpreadsheet(workbook.bytes, SpreadsheetFormat::Xlsx, "r.xlsx", sheet.name);
        ASSERT_TRUE(read.Ok()) << read.error;
        const TextTableRead csv = ParseTextTable(SheetCsv(sheet), sheet.name + ".csv");
        ASSERT_TRUE(csv.Ok()) << csv.error;
        ASSERT_EQ(read.grid.rows.size(), csv.grid.rows.size());
        int numbers = 0;
        for (std::size_t r = 0; r < csv.grid.rows.size(); ++r) {
            const GridRow& written = read.grid.rows[r];
            const GridRow& expected = csv.grid.rows[r];
            EXPECT_EQ(written.row, expected.row);
            for (std::size_t c = 0; c < std::max(written.cells.size(), expected.cells.size()); ++c) {
                const TableCell& cell = CellAt(written, static_cast<int>(c));
                const std::string text =
                    cell.kind == CellKind::Number ? CsvNumber(cell.number) : cell.text;
                EXPECT_EQ(text, CellAt(expected, static_cast<int>(c)).text)
                    << "row " << r + 1 << " column " << c;
                const bool number = r > 0 && c < sheet.rows[r - 1].size() &&
                                    sheet.rows[r - 1][c].kind == SheetCellKind::Number;
                EXPECT_EQ(cell.kind == CellKind::Number, number) << "row " << r + 1 << " column " << c;
                numbers += number;
            }
        }
        EXPECT_GT(numbers, 0);
    }
}

TEST(ResultWorkbook, SavedWholeWithItsCsvFilesAndNeverOverItsTable) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "result-workbook";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const StrainSet set = SeasonSet();
    const StrainTests tests = TestStrains(set);
    const std::vector<ResultSheet> sheets = ResultSheets(ResultsOfSet(set, tests));
    const std::string path = (folder / "season.xlsx").string();
    EXPECT_EQ(SaveResultSheets(path, sheets, true, nullptr), "");
    EXPECT_TRUE(std::filesystem::exists(path));
    for (const ResultSheet& sheet : sheets) {
        std::ifstream in(SheetCsvPath(path, sheet.name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), SheetCsv(sheet)) << sheet.name;
    }
    // A CSV file beside the workbook that is the table itself: nothing is written.
    const std::string table = (folder / "other-lines.csv").string();
    std::ofstream(table) << "Site,Dose,N,Dead\r\n";
    InputFiles inputs("a table of this comparison");
    inputs.Add(table);
    const std::string refused =
        SaveResultSheets((folder / "other.xlsx").string(), sheets, true, &inputs);
    EXPECT_NE(refused.find("other-lines.csv"), std::string::npos) << refused;
    EXPECT_FALSE(std::filesystem::exists(folder / "other.xlsx"));
    EXPECT_FALSE(std::filesystem::exists(folder / "other-tests.csv"));
    std::filesystem::remove_all(folder);
}

}  // namespace
