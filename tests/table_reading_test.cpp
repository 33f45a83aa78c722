#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/model_fit.h"
#include "core/replicate_agreement.h"
#include "input/sheets_support.h"
#include "input/table_columns.h"
#include "input/table_datasets.h"
#include "input/table_file.h"
#include "tests/likelihood_check.h"

void PrintTo(const DoseRow& row, std::ostream* out) {
    *out << "{" << row.dose << ", " << row.sampleSize << ", " << row.deadCount << "}";
}
void PrintTo(const Dataset& dataset, std::ostream* out) {
    *out << "'" << dataset.description << "' control ";
    PrintTo(dataset.control, out);
    for (const DoseRow& row : dataset.treated) PrintTo(row, out);
}

namespace {

std::string Fixture(const std::string& name) {
    return std::string(PROBIT_TEST_DATA_DIR) + "/tables/" + name;
}

// The two bioassays of every season fixture, as the table writes them.
const std::vector<Dataset> kSeason = {
    {{0, 50, 1},
     {{0.25, 25, 4}, {0.25, 25, 6}, {0.5, 25, 11}, {1, 25, 18}, {2, 25, 24}},
     "Lab / Deltamethrin",
     ""},
    {{0, 30, 2}, {{1, 30, 5}, {2.5, 30, 12}, {5, 30, 20}, {10, 30, 27}}, "Bouaké / Deltamethrin", ""},
};

TableRead ReadFixture(const std::string& name, const std::string& columns = {},
                      const std::string& sheet = {}) {
    const TableFileRead file = ReadTableFile(Fixture(name), sheet);
    EXPECT_TRUE(file.Ok()) << file.error;
    return ReadGridDatasets(file.grid, columns);
}

std::vector<Dataset> DatasetsOf(const TableRead& read) {
    std::vector<Dataset> datasets;
    for (const TableDataset& dataset : read.datasets)
        datasets.push_back(DatasetOf(dataset, ReplicateRule::Separate, ""));
    return datasets;
}

// A grid of text cells, row 1 first, as a CSV file gives it.
CellGrid TextGrid(const std::vector<std::vector<std::string>>& rows, char delimiter = ',') {
    CellGrid grid;
    grid.file = "typed.csv";
    grid.delimiter = delimiter;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        GridRow row;
        row.row = static_cast<int>(r) + 1;
        for (const std::string& text : rows[r]) {
            TableCell cell;
            if (!text.empty()) {
                cell.kind = CellKind::Text;
                cell.text = text;
            }
            row.cells.push_back(cell);
        }
        grid.rows.push_back(row);
    }
    return grid;
}

std::string AllProblems(const TableRead& read) {
    std::string text = read.error;
    for (const RefusedDataset& refused : read.refused) {
        for (const std::string& problem : refused.problems) text += problem + "\n";
    }
    return text;
}

// Every format and every way of writing the same season gives the same two
// datasets: the encodings, the decimal commas, the title block, merged
// header cells, a name merged over its rows, a formula's saved value, the
// percent mortality, a sheet chosen by name.
TEST(TableReading, EveryFormatOfTheSameSeasonGivesTheSameDatasets) {
    const struct {
        const char* file;
        const char* sheet;
        TableFormat format;
    } cases[] = {
        {"season.csv", "", TableFormat::Csv},        {"season-utf16.tsv", "", TableFormat::Tsv},
        {"season.xlsx", "", TableFormat::Xlsx},      {"season.ods", "", TableFormat::Ods},
        {"decimal-comma.csv", "", TableFormat::Csv}, {"latin1.csv", "", TableFormat::Csv},
        {"title-block.csv", "", TableFormat::Csv},   {"merged-header.xlsx", "", TableFormat::Xlsx},
        {"merged-header.ods", "", TableFormat::Ods}, {"formula.xlsx", "", TableFormat::Xlsx},
        {"percent.csv", "", TableFormat::Csv},       {"percent.xlsx", "", TableFormat::Xlsx},
        {"percent.ods", "", TableFormat::Ods},       {"second-sheet.xlsx", "Field", TableFormat::Xlsx},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const TableFileRead file = ReadTableFile(Fixture(c.file), c.sheet);
        ASSERT_TRUE(file.Ok()) << file.error;
        EXPECT_EQ(file.format, c.format);
        const TableRead read = ReadGridDatasets(file.grid, "");
        ASSERT_TRUE(read.Ok()) << read.error;
        EXPECT_EQ(AllProblems(read), "");
        EXPECT_EQ(DatasetsOf(read), kSeason);
        EXPECT_EQ(read.datasets[0].rows[1].replicate, "2");
    }
}

TEST(TableReading, TellsTheEncodingTheDecimalSeparatorAndTheHeaderRows) {
    EXPECT_EQ(ReadTableFile(Fixture("latin1.csv")).encoding, TextEncoding::Latin1);
    EXPECT_EQ(ReadTableFile(Fixture("season-utf16.tsv")).encoding, TextEncoding::Utf16LittleEndian);
    const TableFileRead comma = ReadTableFile(Fixture("decimal-comma.csv"));
    EXPECT_EQ(comma.encoding, TextEncoding::Utf8WithMark);
    EXPECT_EQ(comma.grid.delimiter, ';');
    EXPECT_TRUE(ReadGridDatasets(comma.grid, "").decimalComma);
    // Windows' letters of 0x80 to 0x9F, where Latin-1 has control codes: a
    // euro sign and curly quotes.
    EXPECT_EQ(DecodeTableText("\x80 \x93x\x94 caf\xe9").text, "\u20ac \u201cx\u201d caf\u00e9");
    // UTF-16 without its mark, big-endian, is told by its zero bytes.
    const std::string big("\0S\0i\0t\0e\0,\0N\0\n", 14);
    EXPECT_EQ(DecodeTableText(big).encoding, TextEncoding::Utf16BigEndian);
    EXPECT_EQ(DecodeTableText(big).text, "Site,N\n");

    const TableRead title = ReadFixture("title-block.csv");
    EXPECT_EQ(title.header.row, 4);
    EXPECT_EQ(title.datasets[1].rows[0].row, 13);  // below the empty row 12
    const TableRead merged = ReadFixture("merged-header.xlsx");
    EXPECT_EQ(merged.header.row, 2);
    EXPECT_EQ(merged.header.rows, 2);
    EXPECT_EQ(merged.header.names[4], "Number tested");
    EXPECT_EQ(merged.header.names[5], "Number dead");
    EXPECT_EQ(merged.header.names[0], "Site");
    EXPECT_EQ(MappingText(merged.mapping, merged.header.names),
              "population=Site,insecticide=Insecticide,dose=Conc (mg/L),tested=Number tested,"
              "dead=Number dead,replicate=Rep");
}

TEST(TableReading, HeadersAreRecognisedAsTheirRoles) {
    const struct {
        const char* header;
        std::optional<TableRole> role;
    } cases[] = {
        {"Conc", TableRole::Dose},
        {"Dose (mg/L)", TableRole::Dose},
        {"Concentration (%)", TableRole::Dose},
        {"Total", TableRole::Tested},
        {"N", TableRole::Tested},
        {"No. tested", TableRole::Tested},
        {"Dead", TableRole::Dead},
        {"Killed", TableRole::Dead},
        {"Number dead", TableRole::Dead},
        {"Alive", TableRole::Alive},
        {"Survivors", TableRole::Alive},
        {"Mortality (%)", TableRole::Percent},
        {"% dead", TableRole::Percent},
        {"Mortality", TableRole::Percent},
        {"Strain", TableRole::Population},
        {"Site", TableRole::Population},
        {"Population", TableRole::Population},
        {"Insecticide", TableRole::Insecticide},
        {"Rep", TableRole::Replicate},
        {"Replicate number", TableRole::Replicate},
        {"Corrected mortality (%)", std::nullopt},
        {"Log dose", std::nullopt},
        {"% survival", std::nullopt},
        {"Date", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(RecognisedRole(c.header), c.role) << c.header;

    // The number tested wins over the number alive, the number dead over the percent.
    const std::vector<std::string> names = {"Strain", "Conc", "Alive", "Total", "% mortality", "Dead"};
    const ColumnMapping mapping = ProposeMapping(names);
    EXPECT_EQ(MappingText(mapping, names), "population=Strain,dose=Conc,tested=Total,dead=Dead");
    EXPECT_EQ(MappingProblem(mapping, names), "");
}

TEST(TableReading, AMappingsTextIsReadAndRefusedInWords) {
    const std::vector<std::string> names = {"Site", "Conc", "Total", "Dead", "Dose, in mg"};
    const MappingParse read =
        ParseMappingText("population=site, dose=\"Dose, in mg\",tested=Total,dead=Dead", names);
    ASSERT_EQ(read.problem, "");
    EXPECT_EQ(read.mapping.At(TableRole::Dose), 4);
    EXPECT_EQ(MappingText(read.mapping, names),
              "population=Site,dose=\"Dose, in mg\",tested=Total,dead=Dead");
    EXPECT_EQ(ParseMappingText(MappingText(read.mapping, names), names).mapping, read.mapping);

    const struct {
        const char* text;
        const char* problem;
    } refused[] = {
        {"population=Site,dose=Conc,tested=Total,dead=Dead,date=Day",
         "unknown role 'date'; the roles are population, insecticide, dose, tested, alive, dead, "
         "percent and "
         "replicate"},
        {"population=Site,population=Conc", "the role population is given twice"},
        {"population=Town", "no column is headed 'Town'"},
        {"population",
         "the columns 'population' give no role: write role=column, such as population=Site"},
        {"dose=", "no column is named for dose"},
    };
    for (const auto& c : refused)
        EXPECT_EQ(ParseMappingText(c.text, names).problem, c.problem) << c.text;

    const struct {
        std::vector<std::pair<TableRole, int>> columns;
        const char* problem;
    } mappings[] = {
        {{{TableRole::Dose, 1}, {TableRole::Tested, 2}, {TableRole::Dead, 3}},
         "No column is the population, which names each dataset."},
        {{{TableRole::Population, 0},
          {TableRole::Dose, 1},
          {TableRole::Alive, 2},
          {TableRole::Percent, 3}},
         "The percent mortality needs the number tested, not the number alive."},
        {{{TableRole::Population, 0},
          {TableRole::Dose, 1},
          {TableRole::Tested, 1},
          {TableRole::Dead, 3}},
         "Column B (Conc) is given two roles, Dose and Number tested; a column has one."},
    };
    for (const auto& c : mappings) {
        ColumnMapping mapping;
        for (const auto& [role, column] : c.columns) mapping.Set(role, column);
        EXPECT_EQ(MappingProblem(mapping, names), c.problem);
    }
}

// A table with bad rows keeps its good datasets and names every bad cell by
// row and column with why; the dataset of a bad row is left out whole.
TEST(TableReading, BadCellsAreNamedByRowAndColumnAndTheGoodDatasetsKept) {
    const TableRead read = ReadFixture("bad-cells.csv");
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_EQ(DatasetsOf(read), kSeason);
    ASSERT_EQ(read.refused.size(), 3u);
    EXPECT_EQ(read.refused[0].label, "Bad / Deltamethrin");
    EXPECT_EQ(read.refused[0].rows, (std::vector<int>{9, 10, 11, 12, 13}));
    EXPECT_EQ(read.refused[0].problems,
              (std::vector<std::string>{
                  "row 10, column C (Conc (mg/L)): '1x' is not a number",
                  "row 11, column F (Dead): '21' dead of 20 tested",
                  "row 12, column E (Total): '19.5' is not a whole number of insects",
                  "row 13, column C (Conc (mg/L)): '-1' is below 0; a dose is 0 for the control's rows, "
                  "otherwise above 0",
              }));
    EXPECT_EQ(read.refused[1].label, "");
    EXPECT_EQ(
        read.refused[1].problems,
        (std::vector<std::string>{"row 14, column A (Site): empty; each row names its population"}));
    EXPECT_EQ(read.refused[2].problems,
              (std::vector<std::string>{"'Nocontrol / Deltamethrin' has no control: no row of dose 0"}));
}

TEST(TableReading, RefusesWhatWouldBeAGuess) {
    const std::vector<std::string> header = {"Site", "Dose", "Total", "Dead"};
    const struct {
        std::vector<std::vector<std::string>> rows;
        char delimiter;
        const char* problem;
    } cases[] = {
        // A comma and three digits in a comma-separated file: 1250 or 1.25?
        {{header, {"A", "0", "20", "1"}, {"A", "1,250", "20", "5"}},
         ',',
         "row 3, column B (Dose): '1,250' may be a number with a decimal comma or with a thousands "
         "separator; write it without the comma, or with a decimal point"},
        // Both separators in one table: the fewer are refused.
        {{header,
          {"A", "0", "20", "1"},
          {"A", "0.5", "20", "5"},
          {"A", "1.5", "20", "9"},
          {"A", "2,5", "20", "15"}},
         ',',
         "row 5, column B (Dose): '2,5' has a decimal comma, where the table's other numbers have a "
         "decimal "
         "point; write one separator throughout"},
        // Two rows of one dose and replicate.
        {{{"Site", "Dose", "Total", "Dead", "Rep"},
          {"A", "0", "20", "1", "1"},
          {"A", "1", "20", "5", "1"},
          {"A", "1", "20", "6", "1"}},
         ',',
         "row 4, column E (Rep): replicate '1' of dose 1 is also row 3; is one of them a copy?"},
        // Every control insect dead.
        {{header, {"A", "0", "20", "20"}, {"A", "1", "20", "20"}},
         ',',
         "'A': every insect of the control died (rows 2), so the natural mortality is 1"},
    };
    for (const auto& c : cases) {
        const TableRead read = ReadGridDatasets(TextGrid(c.rows, c.delimiter), "");
        ASSERT_TRUE(read.Ok()) << read.error;
        EXPECT_TRUE(read.datasets.empty());
        ASSERT_EQ(read.refused.size(), 1u) << AllProblems(read);
        EXPECT_EQ(read.refused[0].problems, std::vector<std::string>{c.problem});
    }
    // A comma followed by other than three digits is a decimal comma.
    const TableRead comma = ReadGridDatasets(
        TextGrid({header, {"A", "0", "20", "1"}, {"A", "1,25", "20", "5"}, {"A", "2,5", "20", "9"}}),
        "");
    ASSERT_EQ(comma.datasets.size(), 1u) << AllProblems(comma);
    EXPECT_EQ(comma.datasets[0].rows[1].dose, 1.25);
}

// A percent mortality gives the one whole number of insects whose
// percentage, rounded as written, it is; any other is refused.
TEST(TableReading, APercentMortalityMustComeFromWholeInsects) {
    const std::vector<std::string> header = {"Site", "Dose", "N", "Mortality (%)"};
    const struct {
        const char* tested;
        const char* percent;
        double dead;  // -1: refused
        const char* problem;
    } cases[] = {
        {"30", "33", 10, ""},  // 33.33 % written as 33
        {"30", "33.3", 10, ""},
        {"30", "33.3 %", 10, ""},
        {"20", "35", 7, ""},
        {"20", "0", 0, ""},
        {"20", "33", -1,
         "row 3, column D (Mortality (%)): '33' % of 20 insects is no whole number of insects (6.6)"},
        {"300", "33", -1,
         "row 3, column D (Mortality (%)): '33' % of 300 insects may be any of 98 to 100 insects; give "
         "the "
         "number dead, or the percentage with more decimals"},
        {"20", "120", -1, "row 3, column D (Mortality (%)): '120' is not a percentage from 0 to 100"},
    };
    for (const auto& c : cases) {
        const TableRead read = ReadGridDatasets(
            TextGrid({header, {"A", "0", "20", "0"}, {"A", "1", c.tested, c.percent}}), "");
        ASSERT_TRUE(read.Ok()) << read.error;
        if (c.dead < 0) {
            ASSERT_EQ(read.refused.size(), 1u) << c.percent;
            EXPECT_EQ(read.refused[0].problems, std::vector<std::string>{c.problem});
        } else {
            ASSERT_EQ(read.datasets.size(), 1u) << AllProblems(read);
            EXPECT_EQ(read.datasets[0].rows[1].dead, c.dead) << c.percent;
        }
    }
}

TEST(TableReading, AFormulaWithoutItsValueIsNamed) {
    const TableRead read = ReadFixture("formula-no-value.xlsx");
    ASSERT_TRUE(read.Ok()) << read.error;
    ASSERT_EQ(read.datasets.size(), 1u);
    ASSERT_EQ(read.refused.size(), 1u);
    EXPECT_EQ(
        read.refused[0].problems,
        std::vector<std::string>{
            "sheet 'Season', row 10, column F (Dead): a formula whose value the file does not hold (its "
            "program did not compute it); open the file in a spreadsheet program and save it again"});
}

TEST(TableReading, WholeTablesAreRefusedByName) {
    const std::string big = ::testing::TempDir() + "big-table.csv";
    {
        std::ofstream out(big);
        out << "Site,Dose,N,Dead\n";
    }
    ASSERT_EQ(::truncate(big.c_str(), 51 * 1024 * 1024), 0);
    EXPECT_EQ(
        ReadTableFile(big).error,
        "Table '" + big + "' cannot be read: it is larger than 50 MB, the most the program reads.");
    std::remove(big.c_str());

    EXPECT_EQ(ReadTableFile(Fixture("season.xlsx"), "Autumn").error,
              "Workbook '" + Fixture("season.xlsx") +
                  "' has no sheet 'Autumn'; its sheets are 'Season' and 'Notes'.");
    EXPECT_EQ(
        ParseTableFile("a,b\n", "t.csv", "Season").error,
        "Table 't.csv' is a text table (CSV or TSV), which has no sheets; no sheet 'Season' can be read "
        "from it.");
    EXPECT_EQ(
        ParseTableFile(std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 rest", 13), "old.xls").error,
        "Table 'old.xls' is an Excel 97-2003 workbook (.xls), which the program does not read; save it "
        "as XLSX, ODS or CSV.");
    EXPECT_EQ(ParseTableFile("PK\x03\x04 not a workbook", "broken.xlsx").error.substr(0, 45),
              "Workbook 'broken.xlsx' cannot be read as XLSX");
    // An archive whose directory claims an entry larger than the file, or one
    // unpacking to more than a table may hold, is refused before it is read.
    std::ifstream in(Fixture("season.xlsx"), std::ios::binary);
    const std::string season((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t directory = season.find("PK\x01\x02");
    ASSERT_NE(directory, std::string::npos);
    const struct {
        std::size_t field;
        std::string words;
    } sizes[] = {{20, "is damaged: it claims more bytes than the file holds"},
                 {24, "unpacks to more than 256 MB, more than a table may hold"}};
    for (const auto& size : sizes) {
        std::string damaged = season;
        damaged.replace(directory + size.field, 4, std::string("\x00\x00\x00\x20", 4));  // 512 MB
        EXPECT_EQ(ParseTableFile(damaged, "damaged.xlsx").error,
                  "Workbook 'damaged.xlsx' cannot be read as XLSX: its part '[Content_Types].xml' " +
                      size.words + ".");
    }
    EXPECT_EQ(ParseTableFile("Site,\"Dose\n1,2\n", "open.csv").error,
              "Table 'open.csv', row 1: a double quote opens a field that no double quote closes.");
    EXPECT_EQ(ReadGridDatasets(TextGrid({{"1", "2", "3"}, {"4", "5", "6"}}), "").error,
              "Table 'typed.csv': no row of its first 50 names the columns (a header such as Site, "
              "Conc, Total, "
              "Dead).");

    // More rows and more datasets than a table may hold.
    std::string rows = "Site,Dose,N,Dead\n";
    for (int i = 0; i <= kMostTableRows; ++i) rows += "A,0,10,1\n";
    EXPECT_EQ(
        ReadGridDatasets(ParseTableFile(rows, "long.csv").grid, "").error,
        "Table 'long.csv' holds more than 100000 rows of data below its header, the most a table may "
        "hold.");
    std::string sites = "Site,Dose,N,Dead\n";
    for (int i = 0; i <= kMostTableDatasets; ++i) sites += "S" + std::to_string(i) + ",0,10,1\n";
    EXPECT_EQ(
        ReadGridDatasets(ParseTableFile(sites, "wide.csv").grid, "").error,
        "Table 'wide.csv' holds 1001 datasets (populations, or populations and insecticides); a table "
        "gives at most 1000.");
    std::string many = "Site,Dose,N,Dead\n";
    for (int i = 0; i <= kMostDatasetRows; ++i) many += "A," + std::to_string(i) + ",10,1\n";
    const TableRead long_dataset = ReadGridDatasets(ParseTableFile(many, "many.csv").grid, "");
    ASSERT_EQ(long_dataset.refused.size(), 1u);
    EXPECT_EQ(long_dataset.refused[0].problems,
              std::vector<std::string>{"'A' has 201 rows; a dataset of a table has at most 200"});
}

TEST(TableReading, ReplicatesAreKeptAsRowsOrPooledPerDose) {
    const TableRead read = ReadFixture("season.csv");
    const Dataset separate = DatasetOf(read.datasets[0], ReplicateRule::Separate, "season.csv");
    const Dataset pooled = DatasetOf(read.datasets[0], ReplicateRule::Pooled, "season.csv");
    EXPECT_EQ(separate.treated.size(), 5u);
    EXPECT_EQ(pooled.treated,
              (std::vector<DoseRow>{{0.25, 50, 10}, {0.5, 25, 11}, {1, 25, 18}, {2, 25, 24}}));
    EXPECT_EQ(pooled.control, (DoseRow{0, 50, 1}));
    EXPECT_EQ(pooled.source, "season.csv");
    EXPECT_EQ(pooled.description, "Lab / Deltamethrin");
}

// Pearson's chi-square of a 2 x 2 table worked by its short form, N (ad -
// bc)^2 / (row and column totals multiplied), and of three batches with 2 df,
// whose upper tail is exp(-x / 2).
TEST(ReplicateAgreement, AgreesWithTheChiSquareWorkedByHand) {
    // 4 of 25 and 6 of 25 dead: a = 4, b = 21, c = 6, d = 19.
    const ReplicateAgreement two = TestReplicateAgreement({{0.25, 25, 4}, {0.25, 25, 6}, {1, 25, 18}});
    const double shortForm = 50.0 * (4 * 19 - 21 * 6) * (4 * 19 - 21 * 6) / (25.0 * 25 * 10 * 40);
    ASSERT_EQ(two.doses.size(), 1u);
    EXPECT_NEAR(two.doses[0].chiSquare, shortForm, 1e-12);
    EXPECT_EQ(two.df, 1);
    EXPECT_FALSE(two.doses[0].smallExpected);  // 5 expected dead in each batch, none below 5
    // 10, 20 and 30 of 50 dead; pooled 0.4; X2 = sum (r - 20)^2 / (50 x 0.4 x 0.6) = 200 / 12.
    const ReplicateAgreement three =
        TestReplicateAgreement({{2, 50, 10}, {2, 50, 20}, {2, 50, 30}, {0, 40, 2}});
    EXPECT_NEAR(three.chiSquare, 200.0 / 12, 1e-12);
    EXPECT_EQ(three.df, 2);
    EXPECT_NEAR(three.pValue, std::exp(-200.0 / 24), 1e-14);
    EXPECT_TRUE(three.Disagree());
    // Batches all dead, or one batch per dose, test nothing.
    const ReplicateAgreement none = TestReplicateAgreement({{1, 20, 20}, {1, 25, 25}, {2, 20, 5}});
    EXPECT_FALSE(none.Tested());
    EXPECT_TRUE(none.doses[0].uniform);
}

// Workbooks read on several threads at once: each keeps what liborcus printed
// about it for its own message, and what another thread prints to standard
// output meanwhile reaches it whole.
TEST(TableReading, WorkbooksReadOnSeveralThreadsKeepTheirOwnWordsAndLoseNoOutput) {
    std::ostringstream printed;
    std::streambuf* const standard = std::cout.rdbuf(printed.rdbuf());
    std::atomic<bool> reading = true;
    int linesPrinted = 0;
    std::thread printer([&] {
        while (reading) {
            std::cout << "a line of results\n";
            ++linesPrinted;
        }
    });
    std::vector<std::string> errors(8);
    std::vector<std::size_t> rows(errors.size());
    std::vector<std::thread> readers;
    for (std::size_t i = 0; i < errors.size(); ++i) {
        readers.emplace_back([&, i] {
            for (int round = 0; round < 5; ++round) {
                errors[i] = ReadTableFile(Fixture(i % 2 ? "no-content.ods" : "season.ods")).error;
                rows[i] = ReadTableFile(Fixture("season.xlsx")).grid.rows.size();
            }
        });
    }
    for (std::thread& reader : readers) reader.join();
    reading = false;
    printer.join();
    std::cout.rdbuf(standard);

    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(errors[i], i % 2 ? "Workbook '" + Fixture("no-content.ods") +
                                         "' cannot be read as ODS: failed to get stat on content.xml."
                                   : "");
        EXPECT_EQ(rows[i], 13u);  // the header and the season's twelve rows
    }
    std::string expected;
    for (int i = 0; i < linesPrinted; ++i) expected += "a line of results\n";
    EXPECT_EQ(printed.str(), expected);
}

// The workbooks' module is found where the programs of the build look for
// it, with both its functions; one that cannot be loaded, or a library that
// is not the module, is named in the reason.
TEST(SheetsSupport, LoadsTheBuiltModuleAndNamesOneThatCannotBeLoaded) {
    std::string problem;
    EXPECT_NE(LoadSheetsSupport(&problem), nullptr) << problem;

    Dl_info library;
    ASSERT_NE(::dladdr(reinterpret_cast<void*>(&::getpid), &library), 0);
    const std::string other = library.dli_fname;
    const struct {
        std::string path;
        std::string named;
    } cases[] = {
        {"/nonexistent/libprobit-sheets.so", "/nonexistent/libprobit-sheets.so"},
        {other, other + " lacks the function probit_read_workbook"},
    };
    for (const auto& c : cases) {
        SheetsSupport support;
        problem.clear();
        EXPECT_FALSE(LoadSheetsSupportFrom(c.path, &support, &problem)) << c.path;
        EXPECT_NE(problem.find(c.named), std::string::npos) << problem;
        EXPECT_EQ(support.readWorkbook, nullptr);
        EXPECT_EQ(support.writeWorkbook, nullptr);
    }
}

}  // namespace

namespace {

// A table's dataset of 200 rows, the most one may have: a control and 199
// batches of 20 insects at 40 doses (five replicates each, one fewer at the
// last), their dead scattered about the probit line 4 + 2 log10(dose), is
// fitted by maximum likelihood to the line the independent simplex search
// finds, with the same standard errors and Pearson's chi-square; the Run's
// classic fit of the same rows lies close to it.
TEST(TableReading, ADatasetOfTwoHundredRowsIsFittedAsTheIndependentCheckFindsIt) {
    std::string table =
        "Site,Dose,Rep,N,Dead\n"
        "A,0,1,200,6\n";
    int rows = 1;
    for (int d = 0; d < 40 && rows < kMostDatasetRows; ++d) {
        const double dose = 0.5 * std::pow(1.15, d);
        const double p = 0.03 + 0.97 * 0.5 * std::erfc(-(4 + 2 * std::log10(dose) - 5) / std::sqrt(2.0));
        for (int rep = 1; rep <= 5 && rows < kMostDatasetRows; ++rep, ++rows) {
            const int dead =
                std::clamp(static_cast<int>(std::lround(20 * p)) + (rep * 7 + d) % 5 - 2, 0, 20);
            table += "A," + std::to_string(dose) + "," + std::to_string(rep) + ",20," +
                     std::to_string(dead) + "\n";
        }
    }
    const TableRead read = ReadGridDatasets(ParseTableFile(table, "two-hundred.csv").grid, "");
    ASSERT_EQ(read.datasets.size(), 1u) << AllProblems(read);
    ASSERT_EQ(read.datasets[0].rows.size(), 200u);
    const Dataset dataset = DatasetOf(read.datasets[0], ReplicateRule::Separate, "");
    ASSERT_EQ(dataset.treated.size(), 199u);

    const ModelFit ml = FitModel(
        dataset, {ResponseModel::Probit, FitMethod::MaximumLikelihood, NaturalMortality::Fixed});
    ASSERT_TRUE(ml.Fitted());
    likelihood_check::Dataset check = likelihood_check::DatasetOfRows(RowsOf(dataset));
    const likelihood_check::Line line =
        likelihood_check::MaximumLikelihoodLine(check, likelihood_check::Tolerance::Normal);
    EXPECT_NEAR(ml.InterceptA(), line.a, 1e-6 * std::abs(line.a));
    EXPECT_NEAR(ml.SlopeB(), line.b, 1e-6 * line.b);
    const likelihood_check::Covariance covariance =
        likelihood_check::ObservedCovariance(check, likelihood_check::Tolerance::Normal, line);
    EXPECT_NEAR(ml.slopeStdError, std::sqrt(covariance.bb), 1e-3 * ml.slopeStdError);
    EXPECT_NEAR(ml.interceptStdError, std::sqrt(covariance.aa), 1e-3 * ml.interceptStdError);
    EXPECT_NEAR(ml.chiSquare,
                likelihood_check::PearsonChiSquare(check, likelihood_check::Tolerance::Normal, line),
                1e-6 * ml.chiSquare);
    EXPECT_EQ(ml.line.degreesOfFreedom, 197);
    EXPECT_NEAR(FitLethalDoseAt(ml, 50).dose, std::pow(10.0, (5 - line.a) / line.b), 1e-6);

    // The Run keeps the rows between 0 % and 100 % corrected mortality; its
    // iterations stop within 0.5 % of the slope that maximises their likelihood.
    const ModelFit run = FitModel(dataset);
    ASSERT_TRUE(run.Fitted()) << static_cast<int>(run.status.stop);
    EXPECT_LT(run.dosesUsed, 199);
    const likelihood_check::Dataset kept = likelihood_check::DatasetOfFit(run);
    const likelihood_check::Line keptLine =
        likelihood_check::MaximumLikelihoodLine(kept, likelihood_check::Tolerance::Normal);
    EXPECT_NEAR(run.SlopeB(), keptLine.b, 0.005 * keptLine.b);
    EXPECT_NEAR(run.logLD50, (5 - keptLine.a) / keptLine.b, 0.005);
    EXPECT_TRUE(FitLethalDoseAt(run, 90).LimitsAvailable());
}

}  // namespace
