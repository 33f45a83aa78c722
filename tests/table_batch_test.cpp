#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/spreadsheet_file.h"
#include "input/table_file.h"
#include "tests/batch_run.h"

namespace {

std::string Fixture(const std::string& name) {
    return std::string(PROBIT_TEST_DATA_DIR) + "/tables/" + name;
}

std::filesystem::path Folder(const std::string& name) {
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Each row's fields after the first (the file's name, which differs).
std::vector<std::string> Results(const std::string& csv) {
    std::vector<std::string> rows;
    std::istringstream in(csv);
    for (std::string line; std::getline(in, line);) rows.push_back(line.substr(line.find(',') + 1));
    return rows;
}

// A table's datasets are analysed as their own data files would be: the
// datasets written as data files and summarised give the table's summary.
TEST(TableBatch, TheDatasetsOfATableAreAnalysedAsTheirDataFilesAre) {
    const std::filesystem::path folder = Folder("table-batch-data-files");
    const Outcome table =
        Batch({"--table", Fixture("season.xlsx"), "--summary", "--data-files", folder.string()});
    EXPECT_EQ(table.status, 0) << table.err;
    EXPECT_NE(table.err.find(
                  "the columns population=Site,insecticide=Insecticide,dose=Conc (mg/L),tested=Total,"
                  "dead=Dead,replicate=Rep of the header in row 1"),
              std::string::npos)
        << table.err;
    const Outcome files = Batch({"--summary", (folder / "Lab - Deltamethrin.txt").string(),
                                 (folder / "Bouaké - Deltamethrin.txt").string()});
    ASSERT_EQ(files.status, 0) << files.err;
    std::vector<std::string> fromTable = Results(table.out);
    std::vector<std::string> fromFiles = Results(files.out);
    ASSERT_EQ(fromTable.size(), 3u);
    ASSERT_EQ(fromFiles.size(), 3u);
    // The description and status differ (the data file's "Project: " line,
    // the table's note of the replicates); every number is the same.
    for (std::size_t i = 1; i < 3; ++i) {
        const std::string numbers = fromFiles[i].substr(fromFiles[i].find(',') + 1);
        EXPECT_EQ(fromTable[i].substr(1, numbers.rfind(',')), numbers.substr(0, numbers.rfind(',')));
    }
    std::filesystem::remove_all(folder);
}

TEST(TableBatch, BadRowsAreListedAndTheGoodDatasetsAnalysed) {
    const Outcome bad = Batch({"--table", Fixture("bad-cells.csv"), "--no-files"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("Lab / Deltamethrin\n"), std::string::npos);
    EXPECT_NE(bad.out.find("Bouaké / Deltamethrin\n"), std::string::npos);
    EXPECT_NE(bad.err.find("dataset 'Bad / Deltamethrin' (rows 9 to 13) left out:\n"
                           "  row 10, column C (Conc (mg/L)): '1x' is not a number\n"),
              std::string::npos)
        << bad.err;
    EXPECT_NE(bad.err.find("rows that name no population (row 14) left out:"), std::string::npos);
    // A table refused whole: nothing is analysed.
    const Outcome none = Batch({"--table", Fixture("season.xlsx"), "--sheet", "Notes", "--summary"});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    EXPECT_NE(none.err.find("no row of its first 50 names the columns"), std::string::npos) << none.err;
}

TEST(TableBatch, ComparesTheDatasetsAndWritesTheWorkbookWithItsCsvFiles) {
    const std::filesystem::path folder = Folder("table-batch-workbook");
    const std::string workbook = (folder / "season.xlsx").string();
    const Outcome compare = Batch({"--table", Fixture("season.ods"), "--compare", "Lab / Deltamethrin",
                                   "--summary", "--xlsx", workbook, "--csv-sheets"});
    EXPECT_EQ(compare.status, 0) << compare.err;
    EXPECT_NE(compare.out.find("Lab / Deltamethrin,Bouaké / Deltamethrin,,5.54457711962648"),
              std::string::npos)
        << compare.out;
    const TableFileRead ratios = ReadTableFile(workbook, "Ratios");
    ASSERT_TRUE(ratios.Ok()) << ratios.error;
    EXPECT_EQ(ratios.grid.rows.size(), 4u);  // the header and RR10, RR50, RR90 of Bouaké
    for (const char* sheet : {"lines", "lethal-doses", "ratios", "tests", "data"}) {
        EXPECT_TRUE(std::filesystem::exists(folder / ("season-" + std::string(sheet) + ".csv")))
            << sheet;
    }
    // The workbook is never written over the table.
    const std::filesystem::path table = folder / "table.csv";
    std::filesystem::copy_file(Fixture("season.csv"), table);
    const Outcome over = Batch({"--table", table.string(), "--summary", "--xlsx",
                                (folder / "table.xlsx").string(), "--csv-sheets"});
    EXPECT_EQ(over.status, 0) << over.err;
    const Outcome onto = Batch({"--table", table.string(), "--summary", "--xlsx", table.string()});
    EXPECT_EQ(onto.status, 1);
    EXPECT_NE(onto.err.find("table of this call"), std::string::npos) << onto.err;
    std::ifstream in(table);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first.substr(0, 4), "Site");
    std::filesystem::remove_all(folder);
}

// The datasets tested with a synergist: by the table's names ("Deltamethrin
// + PBO" against the same population's "Deltamethrin"), or as --synergist
// pairs them by their labels. SR50 is the quotient of the two LD50s, which
// the comparison prints: Busia 4.463 and Tororo 1.844 against 1.133 after PBO.
TEST(TableBatch, DatasetsWithASynergistArePairedByTheirNamesOrAsTheCallPairsThem) {
    const std::string season = std::string(PROBIT_EXAMPLES_DIR) + "/season.csv";
    const auto pairs = [](const std::string& csv) {
        std::istringstream in(csv);
        std::string line;
        std::getline(in, line);
        std::vector<std::string> header;
        for (std::istringstream fields(line); std::getline(fields, line, ',');) header.push_back(line);
        const auto column = [&](const char* name) {
            return static_cast<std::size_t>(std::find(header.begin(), header.end(), name) -
                                            header.begin());
        };
        std::vector<std::string> found;
        while (std::getline(in, line)) {
            std::vector<std::string> fields;
            for (std::istringstream row(line); std::getline(row, line, ',');) fields.push_back(line);
            fields.resize(header.size());
            if (!fields[column("without_synergist")].empty())
                found.push_back(fields[1] + " < " + fields[column("without_synergist")] + " " +
                                fields[column("sr50")].substr(0, 5));
        }
        return found;
    };
    const std::vector<std::string> compare = {"--table", season, "--compare", "Kisumu / Deltamethrin",
                                              "--summary"};
    const Outcome byName = Batch(compare);
    EXPECT_EQ(byName.status, 0) << byName.err;
    EXPECT_EQ(pairs(byName.out),
              std::vector<std::string>{"Busia / Deltamethrin + PBO < Busia / Deltamethrin 3.939"});
    std::vector<std::string> given = compare;
    given.insert(given.end(), {"--synergist", "Tororo / Deltamethrin=Busia / Deltamethrin + PBO"});
    const Outcome byCall = Batch(given);
    EXPECT_EQ(byCall.status, 0) << byCall.err;
    EXPECT_EQ(pairs(byCall.out),
              std::vector<std::string>{"Busia / Deltamethrin + PBO < Tororo / Deltamethrin 1.627"});
    given.back() = "Tororo=Busia";
    const Outcome wrong = Batch(given);
    EXPECT_EQ(wrong.status, 2);
    EXPECT_NE(wrong.err.find("probit-batch: --synergist 'Tororo=Busia': WITHOUT=WITH names the "
                             "dataset of the table without the synergist"),
              std::string::npos)
        << wrong.err;
}

TEST(TableBatch, EveryWayOfCallingTakesTheTablesDatasets) {
    const Outcome pooled = Batch({"--table", Fixture("season.csv"), "--summary", "--pool-replicates"});
    EXPECT_EQ(pooled.status, 0) << pooled.err;
    EXPECT_NE(pooled.out.find("\nLab / Deltamethrin,,4,"), std::string::npos) << pooled.out;
    const Outcome models = Batch({"--table", Fixture("season.csv"), "--models", "--summary"});
    EXPECT_EQ(models.status, 0) << models.err;
    EXPECT_NE(models.out.find("Bouaké / Deltamethrin,,cloglog"), std::string::npos) << models.out;
    const Outcome dose =
        Batch({"--table", Fixture("season.csv"), "--diagnostic-dose", "Lab / Deltamethrin"});
    EXPECT_EQ(dose.status, 0) << dose.err;
    EXPECT_NE(dose.out.find("Reference: Lab / Deltamethrin"), std::string::npos) << dose.out;
    const Outcome chosen =
        Batch({"--table", Fixture("season.csv"), "--columns",
               "population=site,dose=Conc (mg/L),tested=Total,dead=Dead", "--summary"});
    EXPECT_EQ(chosen.status, 0) << chosen.err;
    EXPECT_EQ(chosen.err, "");  // the columns were given, not proposed
    EXPECT_NE(chosen.out.find("\nLab,,5,"), std::string::npos) << chosen.out;
}

TEST(TableBatch, WrongUsageOfTheTablesOptions) {
    const struct {
        std::vector<std::string> args;
        const char* problem;
    } cases[] = {
        {{"--sheet", "S", "x.txt"}, "--sheet goes with --table or --diagnostic"},
        {{"--columns", "population=Site", "x.txt"}, "--columns goes with --table"},
        {{"--table", "t.csv", "x.txt"},
         "--table reads its datasets from the table; no data file goes with it"},
        {{"--table", "t.csv", "--xlsx", "o.xlsx"}, "--xlsx goes with --summary or --compare"},
        {{"--summary", "--csv-sheets", "x.txt"}, "--csv-sheets goes with --xlsx"},
        {{"--table", "t.csv", "--columns", "dose"},
         "--columns: the columns 'dose' give no role: write role=column, such as population=Site"},
        {{"--table", "t.csv", "--only", "report"},
         "--only chooses output files, which --table does not write"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = Batch(c.args);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')),
                  std::string("probit-batch: ") + c.problem);
    }
}

}  // namespace
