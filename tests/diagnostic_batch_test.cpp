#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/discriminating_dose.h"
#include "core/number_text.h"
#include "input/data_file_reader.h"
#include "input/diagnostic_file_reader.h"
#include "input/diagnostic_scheme_reader.h"
#include "input/quoted_fields.h"
#include "output/diagnostic_report.h"
#include "tests/batch_run.h"
#include "tests/test_support.h"

namespace {

const std::string kTests = std::string(PROBIT_EXAMPLES_DIR) + "/diagnostic-tests.csv";
const std::string kExample = std::string(PROBIT_EXAMPLES_DIR) + "/example.txt";

std::string Expected(const char* name) {
    std::ifstream in(std::string(PROBIT_TEST_DATA_DIR) + "/diagnostic/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DiagnosticBatch, TheExampleAsATextTableAndAsTheSavedCsvTable) {
    const Outcome text = Batch({"--diagnostic", kTests});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.err, "");
    const DiagnosticFileRead read = ReadDiagnosticFile(kTests);
    const DiagnosticAnalysis analysis = AnalyseDiagnosticTests(read.tests, WhoScheme().scheme);
    EXPECT_EQ(text.out, DiagnosticTableText(analysis, {}));
    // Busia's deltamethrin: 70 of 100 with 3 of 50 in the control, (70 x 50 -
    // 3 x 100) / (100 x 47) = 68.09 %, with Abbott's correction, confirmed
    // resistance, moderate intensity (93 % at 5x, 99 % at 10x), partly
    // restored by PBO (96 %).
    EXPECT_NE(
        text.out.find(
            "Busia       deltamethrin  0.05 %  100      70    6.0 (3/50)    Yes, Abbott (from 5 % up "
            "to 20 %)  68.1 (56.9 to 76.8)         Confirmed resistance                  Moderate "
            "intensity  PBO 4 %: partly restored"),
        std::string::npos)
        << text.out;

    const Outcome csv = Batch({"--diagnostic", kTests, "--summary"});
    EXPECT_EQ(csv.status, 0);
    EXPECT_EQ(csv.out, DiagnosticTableCsv(analysis, {}));
    EXPECT_EQ(csv.out, Expected("example-table.csv"));
    EXPECT_EQ(DiagnosticReportText(analysis, {}), Expected("example-report.txt"));
    // Every record has the header's 46 fields.
    std::istringstream lines(csv.out);
    std::string line;
    std::vector<std::string> fields;
    int records = 0;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        ASSERT_EQ(SplitQuotedFieldLine(line, fields), "");
        EXPECT_EQ(fields.size(), 46u) << line;
        ++records;
    }
    EXPECT_EQ(records, 10);
}

TEST(DiagnosticBatch, ARefusedTestKeepsItsRowIsNamedAndGivesStatus1) {
    TempFolder folder;
    const std::string path = folder.Write("tests.csv",
                                          "population,insecticide,dose,kind,exposed,dead\nA,DDT,4 "
                                          "%,treated,25,26\nA,DDT,4 %,control,25,0\n"
                                          "B,DDT,4 %,treated,25,25\nB,DDT,4 %,control,25,0\n");
    const Outcome outcome = Batch({"--diagnostic", path});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err,
              "probit-batch: " + path +
                  ": the test 'A, DDT 4 %' was not read: Row 2, column dead: more dead (26) than "
                  "exposed (25).\n");
    EXPECT_NE(outcome.out.find("\nB "), std::string::npos) << outcome.out;
    // The refused test's row, last, says why.
    const std::string last = outcome.out.substr(outcome.out.rfind("\nA ") + 1);
    EXPECT_NE(last.find("Not read "), std::string::npos) << outcome.out;
    EXPECT_NE(last.find(" Row 2, column dead: more dead (26) than exposed (25).\n"), std::string::npos)
        << last;
    const Outcome missing = Batch({"--diagnostic", (folder.Path() / "none.csv").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "probit-batch: Cannot open the test file '" +
                               (folder.Path() / "none.csv").string() +
                               "': No such file or directory.\n");
}

// A workbook's sheet gives the text table of the same tests in CSV; its
// faults are named by sheet, row and column.
TEST(DiagnosticBatch, AWorkbooksSheetIsReadAsTheCsvTable) {
    const std::string tables = std::string(PROBIT_TEST_DATA_DIR) + "/tables/";
    const Outcome csv = Batch({"--diagnostic", kTests});
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--diagnostic", tables + "diagnostic-tests.xlsx"},
          {"--diagnostic", tables + "diagnostic-tests.ods", "--sheet", "Season"}}) {
        const Outcome outcome = Batch(args);
        EXPECT_EQ(outcome.status, 0) << outcome.err;
        EXPECT_EQ(outcome.out, csv.out) << args[1];
    }
    const std::string bad = tables + "diagnostic-bad-cells.xlsx";
    const Outcome refused = Batch({"--diagnostic", bad});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.substr(0, refused.err.find('\n')),
              "probit-batch: " + bad +
                  ": the test 'Bad, DDT 4 %' was not read: Sheet 'Season', row 4, column F (dead): "
                  "more dead (26) than exposed (25). Sheet 'Season', row 5, column F (dead): a formula "
                  "whose value the file does not hold (its program did not compute it); open the file "
                  "in a spreadsheet program and save it again.");
    const Outcome noSheet = Batch({"--diagnostic", bad, "--sheet", "Tests"});
    EXPECT_EQ(noSheet.status, 1);
    EXPECT_EQ(noSheet.err, "probit-batch: Workbook '" + bad +
                               "' has no sheet 'Tests'; its sheets are 'Season' and 'Notes'.\n");
}

TEST(DiagnosticBatch, TheSchemeIsChosenByNameOrFile) {
    TempFolder folder;
    const std::string path = folder.Write("t.csv",
                                          "population,insecticide,dose,kind,exposed,dead\nA,DDT,4 "
                                          "%,treated,100,97\nA,DDT,4 %,control,100,3\n");
    EXPECT_NE(Batch({"--diagnostic", path}).out.find("Possible resistance, to be confirmed"),
              std::string::npos);
    const Outcome cdc = Batch({"--diagnostic", path, "--scheme", "cdc"});
    EXPECT_EQ(cdc.out.rfind("Scheme: CDC bottle bioassay\n", 0), 0u) << cdc.out;
    EXPECT_NE(cdc.out.find("No (up to 3 %)  97.0 (91.5 to 99.0)         Susceptible"), std::string::npos)
        << cdc.out;
    const std::string scheme = folder.Write(
        "own.scheme", "name: Own\nno correction: below 2\nvoid: above 5\nsusceptible: from 99\n");
    const Outcome own = Batch({"--diagnostic", path, "--scheme", scheme});
    EXPECT_NE(own.out.find("Yes, Abbott (from 2 % up to 5 %)"), std::string::npos) << own.out;
    const Outcome bad =
        Batch({"--diagnostic", path, "--scheme", folder.Write("bad.scheme", "name: X\n")});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("has no line 'no correction: ...'"), std::string::npos) << bad.err;
}

TEST(DiagnosticBatch, TheDiscriminatingDoseIsKTimesLdpWithItsLimits) {
    const Outcome outcome = Batch({"--diagnostic-dose", kExample});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    const DataFileRead read = ReadDataFile(kExample);
    const ModelFit fit = FitModel(read.dataset);
    const LethalDoseAtLevel ld99 = FitLethalDoseAt(fit, 99);
    EXPECT_NE(outcome.out.find("  Discriminating dose = 2 x LD99 = " + PlainNumberText(2 * ld99.dose) +
                               "  (95% fiducial limits " + PlainNumberText(2 * ld99.lower) + " to " +
                               PlainNumberText(2 * ld99.upper) + ")\n"),
              std::string::npos)
        << outcome.out;
    const Outcome chosen = Batch({"--diagnostic-dose", kExample, "--ld", "95", "--times", "3", "--model",
                                  "logit", "--fit", "ml", "--summary"});
    EXPECT_EQ(chosen.status, 0) << chosen.err;
    const ModelFit logit = FitModel(read.dataset, {ResponseModel::Logit, FitMethod::MaximumLikelihood});
    const LethalDoseAtLevel ld95 = FitLethalDoseAt(logit, 95);
    EXPECT_NE(chosen.out.find(",logit,ml,fixed,95,3," + PlainNumberText(ld95.dose)), std::string::npos)
        << chosen.out;
    EXPECT_NE(
        chosen.out.find("," + PlainNumberText(3 * ld95.dose) + "," + PlainNumberText(3 * ld95.lower)),
        std::string::npos);
    const Outcome refused =
        Batch({"--diagnostic-dose", std::string(PROBIT_TEST_DATA_DIR) + "/more-dead.txt"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("more dead (52) than tested (50)"), std::string::npos) << refused.err;
}

TEST(DiagnosticBatch, WrongUsage) {
    struct Case {
        std::vector<std::string> args;
        std::string problem;
    };
    const Case cases[] = {
        {{"--diagnostic"}, "--diagnostic takes one file of tests"},
        {{"--diagnostic", kTests, kExample},
         "--diagnostic reads its one file of tests; no data file goes with it"},
        {{"--diagnostic", kTests, "--ld", "50"},
         "--diagnostic goes with --scheme, --sheet and --summary only"},
        {{"--scheme", "cdc", kExample}, "--scheme goes with --diagnostic"},
        {{"--diagnostic-dose", kExample, "--ld", "50,90"}, "--diagnostic-dose takes one level of --ld"},
        {{"--diagnostic-dose", kExample, "--times", "0"},
         "--times takes one multiple of the lethal dose, above 0 and at most 1000"},
        {{"--times", "2", kExample}, "--times goes with --diagnostic-dose"},
        {{"--diagnostic", kTests, "--diagnostic-dose", kExample},
         "--diagnostic and --diagnostic-dose go one at a time"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Batch(c.args);
        EXPECT_EQ(outcome.status, 2) << c.problem;
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find('\n')), "probit-batch: " + c.problem);
    }
}

}  // namespace
