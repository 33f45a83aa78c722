#include "output/strain_report.h"

#include <gtest/gtest.h>

#include "core/number_text.h"
#include "output/analysed_file.h"
#include "output/comparison_summary.h"
#include "output/csv_table.h"
#include "output/run_summary.h"
#include "tests/test_support.h"

namespace {

Strain ExampleStrain(const char* name) {
    const AnalysedFile file = AnalyseDataFile(std::string(PROBIT_EXAMPLES_DIR) + "/" + name);
    EXPECT_TRUE(file.Ok()) << file.problem;
    return {DefaultStrainLabel(file.dataset.description, file.path), file.dataset};
}

// Heterogeneous: chi-square about 14.6 with 3 df.
Strain Scattered() {
    return {"Scattered",
            DatasetOfRows(
                {{0, 100, 0}, {5, 100, 8}, {10, 100, 40}, {20, 100, 45}, {40, 100, 88}, {80, 100, 95}})};
}

// g far above 1.
Strain Flat() {
    return {"Flat", DatasetOfRows({{0, 50, 0}, {1, 50, 20}, {2, 50, 21}, {4, 50, 25}})};
}

StrainSet ThreeExamples() {
    StrainSet set;
    for (const char* name : {"example.txt", "resistant.txt", "field.txt"}) {
        EXPECT_EQ(set.Add(ExampleStrain(name)), StrainRefusal::None);
    }
    return set;
}

// The fields of each CRLF-ended CSV record, quotes undone.
std::vector<std::vector<std::string>> ReadCsv(const std::string& csv) {
    // Starts with one open record so that back() is valid from the first character. For example
    // a,"b""c" followed by CR LF gives one record with the fields a and b"c.
    std::vector<std::vector<std::string>> records(1);
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            // Looks one character ahead: a doubled quote inside quotes stands for one quote, and
            // the extra step skips its second half. A single quote ends the quoted part instead.
            if (c == '"' && i + 1 < csv.size() && csv[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                // Commas and line ends inside quotes are part of the field and split nothing.
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            records.back().push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') {
            // No comma follows the last field, so the line end has to store it. A record ending in
            // a comma thus keeps its empty last field, which the column counts depend on.
            records.back().push_back(field);
            field.clear();
            records.emplace_back();
            ++i;
        } else {
            // A lone CR or LF lands here as ordinary text, so records ended by LF alone would run
            // together and fail the record counts.
            field += c;
        }
    }
    records.pop_back();  // after the last CR LF
    return records;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

// The report's lines for a dataset are those probit-batch prints for it:
// its LD50 as in the run summary, its ratio as in --compare.
TEST(StrainReport, ReportAgreesWithTheBatchSummaries) {
    const StrainSet set = ThreeExamples();
    const std::vector<StrainRow> table = MakeStrainTable(set);
    const StrainTests tests = TestStrains(set);
    const std::string report = StrainReportText(set, table, tests);

    const ModelFit reference = FitOrFail(RowsOf(set.Strains()[0].dataset));
    const ModelFit resistant = FitOrFail(RowsOf(set.Strains()[1].dataset));
    const std::string summary = FormatRunSummary(resistant);
    const std::string ld50 = summary.substr(summary.find("  LD50"));
    EXPECT_TRUE(Contains(report, ld50.substr(0, ld50.find('\n') + 1))) << report;
    const std::string compared =
        FormatStrainComparison(CompareFits(reference, resistant), "ref", "file");
    const std::string rr50 = compared.substr(compared.find("  RR50"));
    EXPECT_TRUE(Contains(report, rr50.substr(0, rr50.find('\n') + 1)));
    EXPECT_TRUE(Contains(report,
                         "\n1. Toxicity test of the built-in example: mortality of insects "
                         "by dose   (reference)\n"));
    EXPECT_TRUE(Contains(report, "LD levels (%): 50, 90\n"));

    EXPECT_TRUE(Contains(report,
                         "  Equality of all lines: LR = 188.6157 with 4 df, p = 1.051E-39: "
                         "the lines differ\n"));
    EXPECT_TRUE(Contains(report,
                         "  Parallelism of all lines: LR = 37.1889 with 2 df, "
                         "p = 8.405E-09: the lines are not parallel\n"));
    EXPECT_TRUE(Contains(report,
                         "Pairwise tests of equality (LR with 2 df; p adjusted by Holm's "
                         "method over 3 pairs)\n"));
    EXPECT_TRUE(Contains(report,
                         "shallow line (illustrative numbers, not a real test)': "
                         "chi-square = 24.2662112471426 with 1 df (5% critical value "
                         "3.84): not parallel"));
}

TEST(StrainReport, TestsSayWhenTheyAreFTestsAndWhenThereAreNone) {
    StrainSet set;
    set.Add(ExampleStrain("example.txt"));
    EXPECT_EQ(StrainTestsText(set, TestStrains(set)), "The tests need two or more datasets.\n");

    set.Add(Scattered());
    const std::string two = StrainTestsText(set, TestStrains(set));
    EXPECT_TRUE(Contains(two,
                         "Heterogeneous (chi-square significant at 5 %): 'Scattered'. So "
                         "each likelihood ratio is tested as F = (LR / df) / h on (df, 6) df"))
        << two;
    EXPECT_TRUE(Contains(two, "with 2 df, F = "));
    EXPECT_TRUE(Contains(two, "on (2, 6) df, p = "));
    EXPECT_FALSE(Contains(two, "Pairwise"));  // with two datasets the pair is the overall test

    set.Add(ExampleStrain("resistant.txt"));
    const std::string three = StrainTestsText(set, TestStrains(set));
    EXPECT_TRUE(Contains(three, "'Scattered' and 'Resistant strain"));
    EXPECT_TRUE(Contains(three, "on (2, 10) df, p = "));
    EXPECT_TRUE(Contains(three, ", adjusted p = "));

    // Lines that fit well pool the chi-square below its df: h is taken as 1,
    // so the F is LR / df (22.4879 / 24 here; LR 331.7758 with 4 df).
    StrainSet wellFitting;
    wellFitting.Add(ExampleStrain("twenty-doses.txt"));
    wellFitting.Add(Scattered());
    wellFitting.Add(ExampleStrain("example.txt"));
    const std::string raised = StrainTestsText(wellFitting, TestStrains(wellFitting));
    EXPECT_TRUE(Contains(raised,
                         "h = sum of chi-square / sum of df = 22.4879 / 24 = 0.937 over the datasets "
                         "tested, taken as 1: heterogeneity can only widen a test."))
        << raised;
    EXPECT_TRUE(Contains(raised, "LR = 331.7758 with 4 df, F = 82.944 on (4, 24) df")) << raised;
}

TEST(StrainReport, TableCsvHasOneRecordPerDatasetAndLevel) {
    StrainSet set = ThreeExamples();
    set.Add(Flat());
    const std::vector<std::vector<std::string>> records = ReadCsv(StrainTableCsv(MakeStrainTable(set)));
    ASSERT_EQ(records.size(), 1u + 4 * 2);
    EXPECT_EQ(records[0],
              (std::vector<std::string>{"dataset",  "file", "reference",  "doses",    "a",
                                        "b",        "se_b", "chi_square", "df",       "heterogeneous",
                                        "h",        "g",    "level",      "ld",       "ld_lower",
                                        "ld_upper", "rr",   "rr_lower",   "rr_upper", "rr_significant",
                                        "rr_note"}));
    for (const auto& record : records) ASSERT_EQ(record.size(), 21u);

    // The reference at 90 %: its Run's LD90, no ratio.
    const std::vector<std::string>& reference90 = records[2];
    EXPECT_EQ(reference90[2], "yes");
    EXPECT_EQ(reference90[12], "90");
    EXPECT_EQ(reference90[13], kExampleResults.ld90);
    EXPECT_EQ(reference90[15], kExampleResults.ld90Upper);
    for (int column = 16; column <= 20; ++column) EXPECT_EQ(reference90[column], "");

    // The resistant strain at 50 %, as probit-batch --compare gives it.
    const std::vector<std::string>& resistant50 = records[3];
    EXPECT_EQ(resistant50[0],
              "Resistant strain of the built-in example's insects (illustrative numbers, not a "
              "real test)");
    EXPECT_EQ(resistant50[2], "no");
    EXPECT_EQ(resistant50[13], "24.0306227379726");
    EXPECT_EQ(resistant50[16], "4.95937642376739");
    EXPECT_EQ(resistant50[17], "4.23824294443401");
    EXPECT_EQ(resistant50[18], "5.80321015927615");
    EXPECT_EQ(resistant50[19], "yes");
    EXPECT_EQ(resistant50[20], "");

    // g of 1 or more: empty limits, no verdict, and why.
    const std::vector<std::string>& flat50 = records[7];
    EXPECT_EQ(flat50[0], "Flat");
    EXPECT_EQ(flat50[14], "");
    EXPECT_EQ(flat50[17], "");
    EXPECT_EQ(flat50[19], "");
    EXPECT_NE(flat50[20], "");
}

// g between 0.5 and 1: limits of its ratios that exist but cannot be relied on.
Strain Weak() {
    return {"Weak", DatasetOfRows({{0, 50, 0}, {1, 50, 10}, {2, 50, 14}, {4, 50, 17}, {8, 50, 22}})};
}

// The window shows each number to 4 significant digits and each ratio to 3
// (rounded by hand below from the full values), with every digit kept for
// its tooltip; the dataset's name heads its row.
TEST(StrainReport, WindowCellsAndTestsCsv) {
    StrainSet set = ThreeExamples();
    set.Add(Flat());
    set.SetLevels("50 99.9");
    const std::vector<StrainRow> table = MakeStrainTable(set);
    const StrainTableTexts cells = StrainTableCells(table, set.Levels());
    ASSERT_EQ(cells.header.size(), 5u + 2 * 5);
    EXPECT_EQ(cells.header[0], "Doses used");
    EXPECT_EQ(cells.header[5], "LD50");
    EXPECT_EQ(cells.header[14], "RR99.9 differs");
    ASSERT_EQ(cells.rows.size(), 4u);
    ASSERT_EQ(cells.names.size(), 4u);
    EXPECT_EQ(cells.names[0],
              "Toxicity test of the built-in example: mortality of insects by dose (reference)");
    EXPECT_EQ(cells.names[3], "Flat");
    const ExampleResults& r = kExampleResults;
    EXPECT_EQ(cells.rows[0][1].full, std::string(r.slopeB) + " ± " + r.slopeStdError);
    EXPECT_EQ(cells.rows[0][2].full, std::string(r.chiSquare) + " (3)");
    EXPECT_EQ(cells.rows[0][6].full, std::string(r.ld50Lower) + " to " + r.ld50Upper);
    // b 4.21319..., its SE 0.480575...; LD50 4.84549... (4.36448... to 5.35439...).
    EXPECT_EQ(cells.rows[0][1].text, "4.213 ± 0.4806");
    EXPECT_EQ(cells.rows[0][5].text, "4.845");
    EXPECT_EQ(cells.rows[0][6].text, "4.364 to 5.354");
    EXPECT_EQ(cells.rows[0][7].text, "");  // no ratio for the reference
    // RR50 4.95937642376739 (4.24... to 5.80321015927615).
    EXPECT_EQ(cells.rows[1][7].full, "4.95937642376739");
    EXPECT_EQ(cells.rows[1][7].text, "4.96");
    EXPECT_EQ(cells.rows[1][8].full.substr(cells.rows[1][8].full.find(" to ")), " to 5.80321015927615");
    EXPECT_EQ(cells.rows[1][8].text, "4.24 to 5.8");  // no zeros added
    EXPECT_EQ(cells.rows[1][9].text, "yes");
    EXPECT_EQ(cells.rows[1][9].note, "");
    EXPECT_EQ(cells.rows[3][6].text, "Unavailable");
    EXPECT_EQ(cells.rows[3][8].text, "Unavailable");
    EXPECT_EQ(cells.rows[3][9].text, "");
    EXPECT_NE(cells.rows[3][9].note.find("g is 1 or more"), std::string::npos);
    EXPECT_FALSE(cells.anyUnreliable);

    // g above 0.5: the limits and the verdict are marked, and say why.
    StrainSet weak = ThreeExamples();
    weak.Add(Weak());
    const StrainTableTexts marked = StrainTableCells(MakeStrainTable(weak), weak.Levels());
    EXPECT_TRUE(marked.anyUnreliable);
    for (int column : {8, 9}) {
        const StrainTableCell& cell = marked.rows[3][static_cast<std::size_t>(column)];
        SCOPED_TRACE(column);
        EXPECT_TRUE(cell.unreliable);
        EXPECT_EQ(cell.text.substr(cell.text.size() - std::string(kUnreliableMark).size()),
                  kUnreliableMark);
        EXPECT_EQ(cell.full.find(kUnreliableMark), std::string::npos);
        EXPECT_NE(cell.note.find("the limits are unreliable because g of 'Weak' is 0.547"),
                  std::string::npos)
            << cell.note;
    }
    EXPECT_FALSE(marked.rows[3][7].unreliable);  // the ratio itself
    EXPECT_FALSE(marked.rows[1][8].unreliable);

    const std::vector<std::vector<std::string>> records = ReadCsv(StrainTestsCsv(set, TestStrains(set)));
    // Header, equality, parallelism, 6 pairs, 3 parallelism tests with the reference.
    ASSERT_EQ(records.size(), 1u + 2 + 6 + 3);
    EXPECT_EQ(records[1][0], "equality");
    EXPECT_EQ(records[1][4], "6");
    EXPECT_EQ(records[1][9], "different");
    EXPECT_EQ(records[3][0], "pairwise equality");
    EXPECT_EQ(records[3][2],
              "Resistant strain of the built-in example's insects (illustrative numbers, not a "
              "real test)");
    EXPECT_NE(records[3][8], "");  // Holm's adjusted p
    EXPECT_EQ(records[9][0], "parallelism with the reference");
    EXPECT_EQ(records[9][3], "1.54042109110302");
    EXPECT_EQ(records[9][9], "parallel");
}

// With a model and fit chosen for the comparison the report says which, each
// line is given on its scale with its natural mortality, and a dataset whose
// line cannot be fitted so says why in the report, the cells and the table.
TEST(StrainReport, ChosenFitIsStatedAndAnUnfittedDatasetSaysWhy) {
    StrainSet set;
    for (const char* name : {"resistant.txt", "field.txt", "example.txt"}) {
        ASSERT_EQ(set.Add(ExampleStrain(name)), StrainRefusal::None);
    }
    ASSERT_TRUE(set.SetFitChoice(
                       {ResponseModel::Logit, FitMethod::MaximumLikelihood, NaturalMortality::Estimated})
                    .Ok());
    const std::vector<StrainRow> table = MakeStrainTable(set);
    const std::string report = StrainReportText(set, table, TestStrains(set));
    EXPECT_TRUE(Contains(report,
                         "those of its own fit: logit, maximum likelihood, natural mortality "
                         "estimated; each ratio RRx = LDx / LDx of the reference is taken at "
                         "the exact value of x % on the logit scale.\n"))
        << report;
    EXPECT_TRUE(Contains(report, "  Logit line: y = " + PlainNumberText(table[0].interceptA) + " + " +
                                     PlainNumberText(table[0].slopeB) + " x   (x = log10 dose; y = ln("))
        << report;
    EXPECT_TRUE(Contains(report, "  Natural mortality = " + PlainNumberText(table[1].naturalMortality) +
                                     " ± " + PlainNumberText(table[1].naturalMortalityStdError) +
                                     " (standard error), estimated\n"))
        << report;
    EXPECT_TRUE(Contains(report,
                         "  Doses used: 5\n  Not fitted: The natural mortality's estimate lies on "
                         "the boundary 0"))
        << report;
    // The tests run over the two others and name the third.
    EXPECT_TRUE(Contains(report, "Left out of the tests, as their lines could not be fitted:\n  '" +
                                     table[2].label +
                                     "': The natural mortality's estimate lies on the "
                                     "boundary 0"))
        << report;
    EXPECT_TRUE(Contains(report, "  Equality of all lines: LR = ")) << report;

    const StrainTableTexts cells = StrainTableCells(table, set.Levels());
    ASSERT_EQ(cells.rows[2].size(), cells.header.size());
    EXPECT_EQ(cells.rows[2][1].text.rfind("Not fitted: The natural mortality's estimate", 0), 0u);
    EXPECT_EQ(cells.rows[2][2].text, "");

    const std::vector<std::vector<std::string>> records = ReadCsv(StrainTableCsv(table));
    ASSERT_EQ(records.size(), 1u + 2 * 2 + 1);
    for (const auto& record : records) ASSERT_EQ(record.size(), 25u);
    EXPECT_EQ(records[0][21], "model");
    EXPECT_EQ(records[0][24], "natural_mortality_se");
    EXPECT_EQ(records[3][21], "logit");
    EXPECT_EQ(records[3][22], "ml");
    EXPECT_EQ(records[3][23], PlainNumberText(table[1].naturalMortality));
    EXPECT_EQ(records[5][12], "");
    EXPECT_EQ(records[5][20].rfind("not fitted: The natural mortality's estimate", 0), 0u);
    EXPECT_EQ(records[5][23], "");

    set.Remove(2);
    const std::string tests = StrainTestsText(set, TestStrains(set));
    EXPECT_TRUE(Contains(tests,
                         "Likelihood-ratio tests of the logit lines (maximum likelihood, each "
                         "dataset's natural mortality estimated in every model; "))
        << tests;
    EXPECT_TRUE(Contains(tests, "  Equality of all lines: LR = ")) << tests;
}

TEST(StrainReport, TheConventionsAndTheSynergismRatiosInEveryText) {
    // The window's texts state the conventions and speak of the measure; a
    // dataset tested with a synergist has its own columns, block lines and
    // CSV fields, the direction in words.
    StrainSet set;
    for (const char* name : {"example.txt", "resistant.txt", "resistant-pbo.txt"}) {
        ASSERT_EQ(set.Add(ExampleStrain(name)), StrainRefusal::None);
    }
    set.SetWithoutSynergist(2, 1);
    ASSERT_TRUE(set.SetFitChoice({.heterogeneity = ApplyHeterogeneity::Always}).Ok());
    const TextConventions conventions = {.measure = DoseMeasure::Concentration, .stated = true};
    const std::vector<StrainRow> table = MakeStrainTable(set);
    const LethalDoseRatio& sr50 = *table[2].levels[0].synergism;
    const std::string words = "the synergist makes the insecticide 3.2 times as toxic";

    const StrainTableTexts cells = StrainTableCells(table, set.Levels(), conventions.measure);
    EXPECT_EQ(cells.levelColumns, 8u);
    ASSERT_EQ(cells.header.size(), 5u + 2 * 8);
    EXPECT_EQ(cells.header[0], "Concentrations used");
    const std::vector<std::string> level50(cells.header.begin() + 5, cells.header.begin() + 13);
    EXPECT_EQ(level50,
              (std::vector<std::string>{"LC50", "LC50 95% limits", "RR50", "RR50 95% limits",
                                        "RR50 differs", "SR50", "SR50 95% limits", "SR50 differs"}));
    EXPECT_EQ(cells.names[2], table[2].label + " (with synergist)");
    EXPECT_EQ(cells.rows[2][10].full, PlainNumberText(sr50.ratio));
    EXPECT_EQ(cells.rows[2][12].text, "yes");
    EXPECT_EQ(cells.rows[2][12].note, words);
    EXPECT_EQ(cells.rows[1][10].text, "");

    const std::string report = StrainReportText(set, table, TestStrains(set), conventions);
    for (const std::string& part :
         {std::string("LC levels (%): 50, 90\n"),
          std::string("Apply the heterogeneity factor: always (whenever chi-square / df exceeds 1; t on "
                      "its df)\nLimits: 95 % by Fieller's theorem (fiducial)\nMeasure: concentration "
                      "(LC)\n"),
          std::string("each ratio RRx = LCx / LCx of the reference"),
          "  With synergist: the same population as '" + table[1].label +
              "', tested with the synergist\n",
          std::string("  Concentrations used: 7\n"), std::string("x = log10 concentration"),
          "  SR50 = " + PlainNumberText(sr50.ratio) + "  (95% confidence limits " +
              PlainNumberText(sr50.lower) + " to " + PlainNumberText(sr50.upper) + "): " + words +
              "; significantly different from 1\n",
          std::string("  Apply the heterogeneity factor: always (the F form when any dataset's "
                      "chi-square / df exceeds 1)\n")}) {
        EXPECT_NE(report.find(part), std::string::npos) << part << "\n" << report;
    }

    const std::vector<std::vector<std::string>> records = ReadCsv(StrainTableCsv(table, conventions));
    const std::vector<std::string>& header = records[0];
    const std::vector<std::string> last(header.end() - 9, header.end());
    EXPECT_EQ(last,
              (std::vector<std::string>{"heterogeneity", "limits", "measure", "without_synergist", "sr",
                                        "sr_lower", "sr_upper", "sr_significant", "sr_note"}));
    // The fifth record: the dataset with the synergist at LC50.
    const std::vector<std::string>& withSynergist = records[5];
    const auto field = [&](const std::vector<std::string>& record, const std::string& column) {
        return record[std::find(header.begin(), header.end(), column) - header.begin()];
    };
    EXPECT_EQ(field(withSynergist, "measure"), "concentration");
    EXPECT_EQ(field(withSynergist, "heterogeneity"), "always");
    EXPECT_EQ(field(withSynergist, "without_synergist"), table[1].label);
    EXPECT_EQ(field(withSynergist, "sr"), CsvNumber(sr50.ratio));
    EXPECT_EQ(field(withSynergist, "sr_note"), words);
    EXPECT_EQ(field(records[1], "sr"), "");
    // The column names stay: the LC50 is in ld.
    EXPECT_EQ(field(withSynergist, "ld"), CsvNumber(table[2].levels[0].lethalDose.dose));

    // Unstated, as probit-batch without the options: none of it.
    EXPECT_EQ(StrainReportHeading(set).find("Apply the heterogeneity factor"), std::string::npos);
    EXPECT_EQ(ReadCsv(StrainTableCsv(table))[0].size(), header.size() - 3);
}
