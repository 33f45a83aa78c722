#include "output/summary_table.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/number_text.h"
#include "output/csv_table.h"
#include "tests/test_support.h"

namespace {

AnalysedFile Analysed(const std::string& path, const std::vector<DoseRow>& rows) {
    return AnalysedRows(path, rows);
}

const std::vector<DoseRow>& kExample = kExampleRows;
// Deaths go only from 20 to 25 of 50 while the dose rises fourfold, so the slope is poorly
// determined and g reaches 1 or more.
const std::vector<DoseRow> kFlat = {{0, 50, 0}, {1, 50, 20}, {2, 50, 21}, {4, 50, 25}};

bool EndsWith(const std::string& text, const std::string& end) {
    // The length is compared first because the subtraction is unsigned: with a text shorter than
    // `end` it would wrap round and compare would throw.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

// A comma, a double quote, a line feed or a carriage return puts the field in quotes, and inner
// quotes are doubled. A semicolon or an apostrophe does not.
TEST(CsvTable, QuotesOnlyWhatNeedsIt) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"plain text", "plain text"},
        {"", ""},
        {"Kisumu, 2023", "\"Kisumu, 2023\""},
        {"the \"lab\" strain", "\"the \"\"lab\"\" strain\""},
        {"Strain \"K\", lab", "\"Strain \"\"K\"\", lab\""},
        {"two\nlines", "\"two\nlines\""},
        {"carriage\rreturn", "\"carriage\rreturn\""},
        {"it's; fine", "it's; fine"},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvField(c.text), c.field) << c.text;

    // The empty last field still leaves its comma, and the record ends in CR LF.
    EXPECT_EQ(CsvRecord({"a", "b,c", ""}), "a,\"b,c\",\r\n");
    // The number is cut to 15 significant digits. NaN and infinity become empty fields instead of
    // words in a numeric column.
    EXPECT_EQ(CsvNumber(0.000012345678901234567), "0.0000123456789012346");
    EXPECT_EQ(CsvNumber(-2.5), "-2.5");
    EXPECT_EQ(CsvNumber(1.5e-7), "1.5E-07");
    EXPECT_EQ(CsvNumber(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(CsvNumber(std::numeric_limits<double>::infinity()), "");
}

TEST(SummaryTable, OneRecordPerFile) {
    EXPECT_EQ(SummaryTableHeader(),
              "file,description,doses,a,b,se_b,chi_square,df,h,g,ld50,ld50_lower,ld50_upper,"
              "ld90,ld90_lower,ld90_upper,status\r\n");

    AnalysedFile example = Analysed("examples/strain \"K\", lab.txt", kExample);
    example.dataset.description = "Kisumu \"lab\" strain, 2023";
    const ExampleResults& r = kExampleResults;
    EXPECT_EQ(SummaryTableRecord(example), std::string("\"examples/strain \"\"K\"\", lab.txt\",") +
                                               "\"Kisumu \"\"lab\"\" strain, 2023\",5," + r.interceptA +
                                               "," + r.slopeB + "," + r.slopeStdError + "," +
                                               r.chiSquare + ",3,1," + r.gValue + "," + r.ld50 + "," +
                                               r.ld50Lower + "," + r.ld50Upper + "," + r.ld90 + "," +
                                               r.ld90Lower + "," + r.ld90Upper + ",ok\r\n");

    // g of 1 or more: the limits are empty, the status still "ok".
    const std::string flat = SummaryTableRecord(Analysed("flat.txt", kFlat));
    EXPECT_NE(flat.find(",,,"), std::string::npos) << flat;
    EXPECT_TRUE(EndsWith(flat, ",ok\r\n")) << flat;

    // A refused file keeps its row: names, empty results, the reason.
    AnalysedFile refused;
    refused.path = "bad.txt";
    refused.problem = "Data file 'bad.txt', line 3, row 1: more dead (60) than tested (50).";
    EXPECT_EQ(SummaryTableRecord(refused),
              "bad.txt,,,,,,,,,,,,,,,,\"Data file 'bad.txt', line 3, row 1: more dead (60) than "
              "tested (50).\"\r\n");

    AnalysedFile truncated = Analysed("long.txt", kExample);
    truncated.warning = "Number of treatments must <=20. Rows 22 to 25 of 25 were not read.";
    const std::string record = SummaryTableRecord(truncated);
    EXPECT_NE(record.find(",ok: Number of treatments must <=20. Rows 22 to 25 of 25 were not read.\r\n"),
              std::string::npos)
        << record;
}

TEST(SummaryTable, TextThatLooksLikeAFormulaStaysText) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"=2+3", "'=2+3"},
        {"+41 lab", "'+41 lab"},
        {"-x.txt", "'-x.txt"},
        {"@SUM(A1)", "'@SUM(A1)"},
        // A spreadsheet drops a leading tab or carriage return and runs the rest.
        {"\t=2+3", "'\t=2+3"},
        {"\r=2+3", "'\r=2+3"},
        {"\t", "'\t"},
        {" =2+3", " =2+3"},
        {"strain =2+3", "strain =2+3"},
        {"'quoted", "'quoted"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CsvText(c.text), c.field) << c.text;

    // Every text field of a record, never a number: b of a falling line stays negative.
    AnalysedFile falling =
        Analysed("@lab/+strain.txt", {{0, 50, 0}, {1, 50, 40}, {2, 50, 30}, {4, 50, 20}, {8, 50, 10}});
    falling.dataset.description = "=HYPERLINK(\"http://x\")";
    const std::string record = SummaryTableRecord(falling);
    EXPECT_EQ(record.rfind("'@lab/+strain.txt,\"'=HYPERLINK(\"\"http://x\"\")\",4,", 0), 0u) << record;
    EXPECT_NE(record.find("," + CsvNumber(falling.run.SlopeB()) + ","), std::string::npos) << record;
    EXPECT_LT(falling.run.SlopeB(), 0);

    AnalysedFile refused;
    refused.path = "-x.txt";
    refused.problem = "-x.txt: the analysis stopped: Degree of freedom = 0, stop!";
    EXPECT_EQ(SummaryTableRecord(refused), "'-x.txt,,,,,,,,,,,,,,,,\"'" + refused.problem + "\"\r\n");

    AnalysedFile field = Analysed("+field.txt", kExample);
    field.dataset.description = "@SUM(A1)";
    const std::string comparison = ComparisonTableRecord(Analysed("=ref.txt", kExample), field);
    EXPECT_EQ(comparison.rfind("'=ref.txt,'+field.txt,'@SUM(A1),1,", 0), 0u) << comparison;
    EXPECT_EQ(ComparisonTableRecord(Analysed("=ref.txt", kExample), refused),
              "'=ref.txt,'-x.txt,,,,,,,,,,,,,,,,\"'" + refused.problem + "\"\r\n");
}

TEST(SummaryTable, OneComparisonPerFile) {
    const std::string header = ComparisonTableHeader();
    EXPECT_EQ(header,
              "reference,file,description,rr10,rr10_lower,rr10_upper,rr10_significant,"
              "rr50,rr50_lower,rr50_upper,rr50_significant,rr90,rr90_lower,rr90_upper,"
              "rr90_significant,parallel_chi_square,parallelism,status\r\n");
    const auto columns = [](const std::string& record) {
        std::size_t commas = 0;
        for (char c : record) commas += c == ',';
        return commas + 1;
    };

    const AnalysedFile reference = Analysed("ref.txt", kExample);
    // The reference against itself: every ratio 1 inside its limits, parallel.
    const std::string same = ComparisonTableRecord(reference, reference);
    EXPECT_EQ(same.rfind("ref.txt,ref.txt,,1,0.", 0), 0u) << same;
    EXPECT_NE(same.find(",no,1,0."), std::string::npos) << same;
    EXPECT_TRUE(EndsWith(same, ",0,parallel,ok\r\n")) << same;
    EXPECT_EQ(columns(same), columns(header));

    const std::string flat = ComparisonTableRecord(reference, Analysed("flat.txt", kFlat));
    EXPECT_NE(flat.find(",,,"), std::string::npos) << flat;
    EXPECT_TRUE(EndsWith(flat,
                         ",\"g is 1 or more for this file, the lethal dose is too poorly "
                         "determined\"\r\n"))
        << flat;

    // g above 0.5: the limits are given, the status says why they are unreliable.
    const AnalysedFile poor = Analysed("poor.txt", {{0, 50, 0}, {1, 50, 14}, {2, 50, 22}, {4, 50, 26}});
    const std::string unreliable = ComparisonTableRecord(reference, poor);
    EXPECT_TRUE(EndsWith(unreliable, ",the limits are unreliable because g of poor.txt is " +
                                         PlainNumberText(poor.run.line.gValue) + "\r\n"))
        << unreliable;
    EXPECT_EQ(columns(unreliable), columns(header));

    AnalysedFile refused;
    refused.path = "bad.txt";
    refused.problem = "bad.txt: the analysis stopped: Degree of freedom = 0, stop!";
    const std::string record = ComparisonTableRecord(reference, refused);
    EXPECT_EQ(record, "ref.txt,bad.txt,,,,,,,,,,,,,,,,\"" + refused.problem + "\"\r\n");
}
