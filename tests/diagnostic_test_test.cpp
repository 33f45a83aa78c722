#include "core/diagnostic_test.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/discriminating_dose.h"
#include "input/data_file_reader.h"
#include "input/diagnostic_file_reader.h"
#include "input/diagnostic_scheme_reader.h"
#include "input/small_text_file.h"
#include "tests/test_support.h"

namespace {

std::string Example(const char* name) {
    return std::string(PROBIT_EXAMPLES_DIR) + "/" + name;
}

// One test of a population, its treated and control insects in one batch each.
DiagnosticTest OneTest(std::int64_t exposed, std::int64_t dead, std::int64_t controlExposed,
                       std::int64_t controlDead) {
    DiagnosticTest test;
    test.population = "P";
    test.insecticide = "deltamethrin";
    test.doseText = "0.05 %";
    test.dose = 0.05;
    test.doseUnit = "%";
    test.treated = {{exposed, dead}};
    test.control = {{controlExposed, controlDead}};
    return test;
}

// Every boundary of both schemes' rules: the control's (no correction,
// Abbott, void) and the categories', at the exact boundary and a tenth of a
// percent past it, as mortalities are judged to a tenth of a percent.
TEST(DiagnosticRules, EveryBoundaryOfBothSchemes) {
    struct Case {
        const char* what;
        const DiagnosticScheme& scheme;
        std::int64_t exposed, dead, controlExposed, controlDead;
        ControlRule rule;
        int judgedTenths;
        Category category;
    };
    const DiagnosticScheme& who = WhoScheme().scheme;
    const DiagnosticScheme& cdc = CdcScheme().scheme;
    const Case cases[] = {
        {"WHO 98.0 % is susceptible", who, 100, 98, 100, 0, ControlRule::NoCorrection, 980,
         Category::Susceptible},
        {"WHO 97.9 % is not", who, 1000, 979, 100, 0, ControlRule::NoCorrection, 979,
         Category::PossibleResistance},
        {"WHO 90.0 % is possible resistance", who, 1000, 900, 100, 0, ControlRule::NoCorrection, 900,
         Category::PossibleResistance},
        {"WHO 89.9 % is confirmed resistance", who, 1000, 899, 100, 0, ControlRule::NoCorrection, 899,
         Category::Resistance},
        {"WHO control 4.9 %: no correction", who, 1000, 980, 1000, 49, ControlRule::NoCorrection, 980,
         Category::Susceptible},
        {"WHO control exactly 5 %: Abbott", who, 1000, 981, 100, 5, ControlRule::Abbott, 980,
         Category::Susceptible},
        {"WHO control exactly 20 %: Abbott", who, 100, 90, 100, 20, ControlRule::Abbott, 875,
         Category::Resistance},
        {"WHO control 20.1 %: void", who, 100, 90, 1000, 201, ControlRule::Void, 900, Category::Void},
        {"WHO 100 % stays 100 % under Abbott", who, 100, 100, 100, 10, ControlRule::Abbott, 1000,
         Category::Susceptible},
        {"WHO every control insect dead: void", who, 100, 100, 50, 50, ControlRule::Void, 1000,
         Category::Void},
        {"97.95 % is shown and judged 98.0 %", who, 2000, 1959, 100, 0, ControlRule::NoCorrection, 980,
         Category::Susceptible},
        {"97.85 % is shown and judged 97.8 %", who, 2000, 1957, 100, 0, ControlRule::NoCorrection, 978,
         Category::PossibleResistance},
        {"CDC worked example: 50 % with 10 % control is 44.4 %", cdc, 100, 50, 50, 5,
         ControlRule::Abbott, 444, Category::Resistance},
        {"CDC control 3.0 %: ignored", cdc, 100, 97, 100, 3, ControlRule::NoCorrection, 970,
         Category::Susceptible},
        {"CDC control 3.1 %: Abbott", cdc, 100, 97, 1000, 31, ControlRule::Abbott, 969,
         Category::PossibleResistance},
        {"CDC control exactly 10 %: Abbott", cdc, 100, 100, 100, 10, ControlRule::Abbott, 1000,
         Category::Susceptible},
        {"CDC control 10.1 %: void", cdc, 100, 100, 1000, 101, ControlRule::Void, 1000, Category::Void},
        {"CDC 97.0 % is susceptible", cdc, 100, 97, 100, 0, ControlRule::NoCorrection, 970,
         Category::Susceptible},
        {"CDC 96.9 % is possible resistance", cdc, 1000, 969, 100, 0, ControlRule::NoCorrection, 969,
         Category::PossibleResistance},
        {"CDC 80.0 % is possible resistance", cdc, 100, 80, 100, 0, ControlRule::NoCorrection, 800,
         Category::PossibleResistance},
        {"CDC 79.9 % is resistance", cdc, 1000, 799, 100, 0, ControlRule::NoCorrection, 799,
         Category::Resistance},
    };
    for (const Case& c : cases) {
        const DiagnosticResult result =
            AnalyseDiagnosticTest(OneTest(c.exposed, c.dead, c.controlExposed, c.controlDead), c.scheme);
        EXPECT_EQ(result.arm.rule, c.rule) << c.what;
        EXPECT_EQ(result.arm.judgedTenths, c.judgedTenths) << c.what;
        EXPECT_EQ(result.arm.category, c.category) << c.what;
    }
    // The CDC example's corrected mortality is the judged one, with its interval.
    const ArmResult cdcExample = AnalyseDiagnosticTest(OneTest(100, 50, 50, 5), cdc).arm;
    EXPECT_NEAR(cdcExample.judged.estimate, 0.4444444444444444, 1e-15);
    EXPECT_LT(cdcExample.judged.lower, 0.4444);
    EXPECT_GT(cdcExample.judged.upper, 0.4445);
}

TEST(DiagnosticRules, TheWhoSchemeFlagsTooFewInsectsAndTheCdcSchemeDoesNot) {
    DiagnosticTest few = OneTest(25, 25, 25, 0);
    few.treated = {{20, 20}, {20, 20}, {20, 19}, {20, 20}};
    const DiagnosticResult who = AnalyseDiagnosticTest(few, WhoScheme().scheme);
    EXPECT_TRUE(who.tooFewExposed);
    EXPECT_TRUE(who.tooFewControl);
    const DiagnosticResult enough = AnalyseDiagnosticTest(OneTest(100, 100, 50, 0), WhoScheme().scheme);
    EXPECT_FALSE(enough.tooFewExposed);
    EXPECT_FALSE(enough.tooFewControl);
    EXPECT_FALSE(AnalyseDiagnosticTest(few, CdcScheme().scheme).tooFewExposed);
}

// The WHO intensity from the tests at 5x and 10x the diagnostic dose of one
// population, insecticide, site and date.
TEST(DiagnosticRules, IntensityReadings) {
    struct Case {
        const char* what;
        int fiveDead;  // of 1000; -1: no test at 5x
        int tenDead;   // of 1000; -1: no test at 10x
        Intensity reading;
    };
    const Case cases[] = {
        {"98 % at 5x: low", 980, 1000, Intensity::Low},
        {"98 % at 5x, none at 10x: low", 980, -1, Intensity::Low},
        {"97.9 % at 5x, 98 % at 10x: moderate", 979, 980, Intensity::Moderate},
        {"97.9 % at 10x: high", 900, 979, Intensity::High},
        {"97.9 % at 10x, none at 5x: high", -1, 979, Intensity::High},
        {"98 % at 10x, none at 5x: low or moderate", -1, 980, Intensity::NeedsFive},
        {"97.9 % at 5x, none at 10x: moderate or high", 979, -1, Intensity::NeedsTen},
    };
    const DiagnosticScheme& scheme = WhoScheme().scheme;
    for (const Case& c : cases) {
        std::vector<DiagnosticTest> tests{OneTest(100, 60, 100, 0)};
        if (c.fiveDead >= 0) {
            tests.push_back(OneTest(1000, c.fiveDead, 100, 0));
            tests.back().dose = 0.25;
        }
        if (c.tenDead >= 0) {
            tests.push_back(OneTest(1000, c.tenDead, 100, 0));
            tests.back().dose = 0.5;
        }
        // Another population at the same doses is a series of its own.
        tests.push_back(OneTest(100, 100, 100, 0));
        tests.back().population = "Q";
        std::vector<DiagnosticResult> results;
        for (const DiagnosticTest& test : tests) results.push_back(AnalyseDiagnosticTest(test, scheme));
        const std::vector<IntensityPlace> places = ReadIntensities(tests, results, scheme);
        EXPECT_EQ(places[0].reading, c.reading) << c.what;
        EXPECT_EQ(places[0].multiple, 1) << c.what;
        EXPECT_EQ(places[1].base, 0) << c.what;
        EXPECT_EQ(places.back().reading, Intensity::None) << c.what;
        EXPECT_EQ(places.back().multiple, 0) << c.what;
    }
    // Two tests at the diagnostic dose on the same day and site: no reading is guessed.
    std::vector<DiagnosticTest> twice{OneTest(100, 60, 100, 0), OneTest(100, 61, 100, 0),
                                      OneTest(100, 99, 100, 0)};
    twice[2].dose = 0.25;
    std::vector<DiagnosticResult> results;
    for (const DiagnosticTest& test : twice) results.push_back(AnalyseDiagnosticTest(test, scheme));
    EXPECT_EQ(ReadIntensities(twice, results, scheme)[0].reading, Intensity::Ambiguous);
}

TEST(DiagnosticRules, SynergistReadings) {
    struct Case {
        const char* what;
        int withoutDead;  // of 100
        int withDead;     // of 100
        SynergistReading reading;
    };
    const Case cases[] = {
        {"98 % with the synergist: restored", 60, 98, SynergistReading::Restored},
        {"higher, significantly, below 98 %: partly", 60, 85, SynergistReading::PartlyRestored},
        {"no significant difference: not restored", 60, 68, SynergistReading::NotRestored},
        {"lower with the synergist: not restored", 60, 40, SynergistReading::NotRestored},
        {"susceptible without it: not needed", 99, 100, SynergistReading::NotNeeded},
    };
    for (const Case& c : cases) {
        DiagnosticTest test = OneTest(100, c.withoutDead, 100, 0);
        test.synergist = "PBO";
        test.synergistTreated = {{100, c.withDead}};
        test.synergistControl = {{100, 1}};
        const DiagnosticResult result = AnalyseDiagnosticTest(test, WhoScheme().scheme);
        EXPECT_EQ(result.synergist, c.reading) << c.what;
        EXPECT_NEAR(result.synergistPValue, FisherExactTwoSided(c.withDead, 100, c.withoutDead, 100), 0)
            << c.what;
    }
    // 60 against 68 of 100: Fisher's p is above 0.05; 60 against 85, far below.
    EXPECT_GT(FisherExactTwoSided(68, 100, 60, 100), 0.05);
    EXPECT_LT(FisherExactTwoSided(85, 100, 60, 100), 0.001);
    // A void synergist arm gives no reading.
    DiagnosticTest test = OneTest(100, 60, 100, 0);
    test.synergist = "PBO";
    test.synergistTreated = {{100, 98}};
    test.synergistControl = {{100, 30}};
    EXPECT_EQ(AnalyseDiagnosticTest(test, WhoScheme().scheme).synergist, SynergistReading::Void);
}

TEST(DiagnosticSchemes, TheBuiltInSchemesHoldTheGuidelinesRules) {
    const DiagnosticScheme& who = WhoScheme().scheme;
    EXPECT_TRUE(WhoScheme().Ok()) << WhoScheme().error;
    EXPECT_EQ(who.name, "WHO tube test (2016)");
    EXPECT_EQ(who.noCorrection, (Threshold{Comparison::Below, 50}));
    EXPECT_EQ(who.voidTest, (Threshold{Comparison::Above, 200}));
    EXPECT_EQ(who.susceptible, (Threshold{Comparison::From, 980}));
    EXPECT_EQ(who.possibleResistance, (Threshold{Comparison::From, 900}));
    EXPECT_EQ(who.fewestExposed, 100);
    EXPECT_EQ(who.fewestControl, 50);
    EXPECT_EQ(who.resistanceWord, "Confirmed resistance");
    const DiagnosticScheme& cdc = CdcScheme().scheme;
    EXPECT_TRUE(CdcScheme().Ok()) << CdcScheme().error;
    EXPECT_EQ(cdc.noCorrection, (Threshold{Comparison::UpTo, 30}));
    EXPECT_EQ(cdc.voidTest, (Threshold{Comparison::Above, 100}));
    EXPECT_EQ(cdc.susceptible, (Threshold{Comparison::From, 970}));
    EXPECT_EQ(cdc.possibleResistance, (Threshold{Comparison::From, 800}));
    EXPECT_EQ(cdc.fewestExposed, 0);
    EXPECT_EQ(ReadScheme("who").scheme, who);
    EXPECT_EQ(ReadScheme("cdc").scheme, cdc);
}

TEST(DiagnosticSchemes, AnEditedSchemeIsReadAndAFaultyOneIsNamedByItsLine) {
    const SchemeRead edited = ParseScheme(
        "name: National programme 2027\nno correction: up to 4\nvoid: from 15\nsusceptible: above 97.5\n"
        "resistance word: Resistant\n",
        "national.txt");
    ASSERT_TRUE(edited.Ok()) << edited.error;
    EXPECT_EQ(edited.scheme.noCorrection, (Threshold{Comparison::UpTo, 40}));
    EXPECT_EQ(edited.scheme.voidTest, (Threshold{Comparison::From, 150}));
    EXPECT_FALSE(edited.scheme.possibleResistance.has_value());
    EXPECT_EQ(edited.scheme.intensity, edited.scheme.susceptible);  // unset: the susceptible bound
    EXPECT_EQ(edited.scheme.resistanceWord, "Resistant");
    EXPECT_EQ(AnalyseDiagnosticTest(OneTest(1000, 975, 100, 0), edited.scheme).arm.category,
              Category::Resistance);
    EXPECT_EQ(AnalyseDiagnosticTest(OneTest(1000, 976, 100, 0), edited.scheme).arm.category,
              Category::Susceptible);

    const std::string base = "name: X\nno correction: below 5\nvoid: above 20\n";
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {base + "susceptible: from 98.25\n",
         "Scheme 's.txt', line 4: 'susceptible': '98.25' is not a percentage from 0 to 100 with at most "
         "one "
         "decimal."},
        {base + "susceptible: below 98\n",
         "Scheme 's.txt', line 4: 'susceptible': 'below' does not go with this rule; it takes 'from' or "
         "'above'."},
        {base + "susceptible from 98\n", "Scheme 's.txt', line 4: not a line 'key: value'."},
        {base + "sensitive: from 98\n", "Scheme 's.txt', line 4: unknown key 'sensitive'."},
        {base + "void: above 30\n", "Scheme 's.txt', line 4: 'void' is given twice."},
        {base, "Scheme 's.txt' has no line 'susceptible: ...'."},
        {"name: X\nno correction: up to 10\nvoid: from 10\nsusceptible: from 98\n",
         "Scheme 's.txt': a control's mortality cannot be both without correction and void; the bound "
         "of 'void' "
         "must lie above that of 'no correction'."},
        {base + "susceptible: from 90\npossible resistance: from 90\n",
         "Scheme 's.txt': the bound of 'possible resistance' must lie below that of 'susceptible'."},
        {base + "susceptible: from 98\nfewest exposed: 99.5\n",
         "Scheme 's.txt', line 5: '99.5' is not a whole number of insects."},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseScheme(c.text, "s.txt").error, c.error) << c.text;
}

TEST(DiagnosticFile, TheExampleIsReadAsItsTestsWithTheirBatches) {
    const DiagnosticFileRead read = ReadDiagnosticFile(Example("diagnostic-tests.csv"));
    ASSERT_TRUE(read.Ok()) << read.error;
    EXPECT_TRUE(read.refused.empty());
    ASSERT_EQ(read.tests.size(), 9u);
    const DiagnosticTest& busia = read.tests[2];
    EXPECT_EQ(busia.population, "Busia");
    EXPECT_EQ(busia.insecticide, "deltamethrin");
    EXPECT_EQ(busia.doseText, "0.05 %");
    EXPECT_EQ(busia.dose, 0.05);
    EXPECT_EQ(busia.doseUnit, "%");
    EXPECT_EQ(busia.date, "2026-03-09");
    EXPECT_EQ(busia.site, "Busia");
    EXPECT_EQ(busia.treated, (std::vector<Batch>{{25, 18}, {25, 16}, {25, 19}, {25, 17}}));
    EXPECT_EQ(busia.control, (std::vector<Batch>{{25, 1}, {25, 2}}));
    EXPECT_EQ(busia.synergist, "PBO 4 %");
    EXPECT_EQ(busia.synergistTreated.size(), 4u);
    EXPECT_EQ(busia.synergistControl.size(), 2u);
}

TEST(DiagnosticFile, ColumnsInAnyOrderAndCaseAndQuotedCells) {
    const DiagnosticFileRead read = ParseDiagnosticTable(
        "\xEF\xBB\xBF"
        "Dead,Exposed,Kind,Dose,Insecticide,Population\r\n"
        "24,25,Treated,\"0,05 mg\",DDT,\"Lab, old\"\r\n"
        ",,,,,\r\n"
        "1,25,control,\"0,05 mg\",DDT,\"Lab, old\"\r\n",
        "t.csv");
    ASSERT_TRUE(read.Ok()) << read.error;
    // The dose "0,05 mg" is refused as a decimal comma; the test is named with it.
    ASSERT_EQ(read.refused.size(), 1u);
    EXPECT_EQ(read.refused[0].population, "Lab, old");
    EXPECT_EQ(read.refused[0].rows, (std::vector<int>{2, 4}));
    EXPECT_EQ(
        read.refused[0].problems,
        (std::vector<std::string>{"Row 2, column dose: '0,05 mg' has a decimal comma; use a point as "
                                  "decimal separator."}));
    const DiagnosticFileRead good = ParseDiagnosticTable(
        "dead,exposed,kind,dose,insecticide,population\n24,25,treated,12.5 ug/bottle,DDT,\"Lab, old\"\n"
        "1,25,CONTROL,12.5 ug/bottle,DDT,\"Lab, old\"\n",
        "t.csv");
    ASSERT_EQ(good.tests.size(), 1u);
    EXPECT_EQ(good.tests[0].dose, 12.5);
    EXPECT_EQ(good.tests[0].doseUnit, "ug/bottle");
    EXPECT_EQ(good.tests[0].control, (std::vector<Batch>{{25, 1}}));
}

// Each fault refuses its test by row and column, every fault of it listed,
// and the other tests are read; faults of the file as a whole refuse it.
TEST(DiagnosticFile, BadInputIsRefusedByNameAndNothingElseIsLost) {
    const std::string head = "population,insecticide,dose,kind,exposed,dead\n";
    const std::string good = "Good,DDT,4 %,treated,25,20\nGood,DDT,4 %,control,25,0\n";
    struct Case {
        const char* what;
        std::string rows;
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"more dead than exposed",
         "Bad,DDT,4 %,treated,25,26\nBad,DDT,4 %,control,25,0\n",
         {"Row 4, column dead: more dead (26) than exposed (25)."}},
        {"an empty control",
         "Bad,DDT,4 %,treated,25,20\nBad,DDT,4 %,control,,0\n",
         {"Row 5, column exposed: empty."}},
        {"a control of no insects",
         "Bad,DDT,4 %,treated,25,20\nBad,DDT,4 %,control,0,0\n",
         {"Row 5, column exposed: '0': a batch of no insects."}},
        {"no control at all",
         "Bad,DDT,4 %,treated,25,20\n",
         {"The test of row 4 has no batch of kind control."}},
        {"more insects than a double counts exactly",
         "Bad,DDT,4 %,treated,1e70,20\nBad,DDT,4 %,control,25,0\n",
         {"Row 4, column exposed: '1e70' is more than the 1000000 insects a batch may hold."}},
        {"a non-number",
         "Bad,DDT,4 %,treated,25,2x\nBad,DDT,4 %,control,25,0\n",
         {"Row 4, column dead: '2x' is not a whole number."}},
        {"every fault of the test",
         "Bad,DDT,4 %,treated,25.5,20\nBad,DDT,4 %,contrl,25,0\n",
         {"Row 4, column exposed: '25.5' is not a whole number.",
          "Row 5, column kind: 'contrl' is not a kind of batch; the kinds are treated, control, "
          "synergist and "
          "synergist control."}},
        {"a dose that is not one",
         "Bad,DDT,high,treated,25,20\nBad,DDT,high,control,25,0\n",
         {"Row 4, column dose: 'high' does not begin with a number."}},
        {"a synergist without its name",
         "Bad,DDT,4 %,treated,25,20\nBad,DDT,4 %,control,25,0\n"
         "Bad,DDT,4 %,synergist,25,25\n",
         {"Row 6, column synergist: a batch of kind synergist names no synergist."}},
    };
    for (const Case& c : cases) {
        const DiagnosticFileRead read = ParseDiagnosticTable(head + good + c.rows, "t.csv");
        ASSERT_TRUE(read.Ok()) << c.what << ": " << read.error;
        ASSERT_EQ(read.tests.size(), 1u) << c.what;
        EXPECT_EQ(read.tests[0].population, "Good") << c.what;
        ASSERT_EQ(read.refused.size(), 1u) << c.what;
        EXPECT_EQ(read.refused[0].population, "Bad") << c.what;
        EXPECT_EQ(read.refused[0].problems, c.problems) << c.what;
    }
    struct FileCase {
        std::string text;
        std::string error;
    };
    const FileCase files[] = {
        {"population,insecticide,dose,kind,exposed\nA,DDT,4 %,treated,25\n",
         "Test file 't.csv', has no column dead in its header."},
        {"population,insecticide,dose,kind,exposed,dead,mortality\n",
         "Test file 't.csv', line 1: column 7 'mortality' is not one the program reads; the columns are "
         "population, insecticide, dose, kind, exposed and dead, and optionally date, site and "
         "synergist."},
        {"population,insecticide,dose,kind,exposed,dead,Dead\n",
         "Test file 't.csv', line 1: the column dead is named twice."},
        {"population,insecticide,dose,kind,exposed,dead\n",
         "Test file 't.csv', holds no batch below its header."},
        {"",
         "Test file 't.csv', holds no header naming its columns (population, insecticide, dose, kind, "
         "exposed, dead)."},
    };
    for (const FileCase& c : files)
        EXPECT_EQ(ParseDiagnosticTable(c.text, "t.csv").error, c.error) << c.text;

    TempFolder folder;
    std::string large = head + good;
    while (large.size() <= kMaxSmallFileBytes) large += good;
    const std::string path = folder.Write("large.csv", large);
    const DiagnosticFileRead tooLarge = ReadDiagnosticFile(path);
    EXPECT_EQ(tooLarge.error, "Cannot read the test file '" + path +
                                  "': it is larger than 4 MB, the most the program reads.");
    EXPECT_TRUE(tooLarge.tests.empty());
}

std::string Table(const char* name) {
    return std::string(PROBIT_TEST_DATA_DIR) + "/tables/" + name;
}

// The example's tests, whichever format holds them: a workbook (its counts
// numbers, its dates dates), a UTF-16 TSV file, a semicolon file with the
// doses' decimal commas.
TEST(DiagnosticFile, TheExampleGivesTheSameTestsFromEachFormat) {
    const DiagnosticFileRead csv = ReadDiagnosticFile(Example("diagnostic-tests.csv"));
    ASSERT_TRUE(csv.Ok()) << csv.error;
    ASSERT_EQ(csv.tests.size(), 9u);
    for (const char* name : {"diagnostic-tests.xlsx", "diagnostic-tests.ods"}) {
        const DiagnosticFileRead read = ReadDiagnosticFile(Table(name));
        ASSERT_TRUE(read.Ok()) << name << ": " << read.error;
        EXPECT_TRUE(read.refused.empty()) << name;
        EXPECT_EQ(read.tests, csv.tests) << name;
    }
    std::ifstream in(Example("diagnostic-tests.csv"), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string utf16 = "\xFF\xFE";
    for (const char c : text) {
        utf16 += c == ',' ? '\t' : c;
        utf16 += '\0';
    }
    const DiagnosticFileRead tsv = ParseDiagnosticTable(utf16, "tests.tsv");
    ASSERT_TRUE(tsv.Ok()) << tsv.error;
    EXPECT_EQ(tsv.tests, csv.tests);
    std::string semicolons = text;
    std::replace(semicolons.begin(), semicolons.end(), ',', ';');
    for (const char* dose : {"0.05 %", "0.25 %", "0.75 %", "0.5 %", "0.1 %"}) {
        std::string comma = dose;
        comma[1] = ',';
        for (std::size_t at; (at = semicolons.find(dose)) != std::string::npos;)
            semicolons.replace(at, comma.size(), comma);
    }
    // The doses are written with a point, as the window's grid reads them.
    const DiagnosticFileRead decimalComma = ParseDiagnosticTable(semicolons, "tests.csv");
    ASSERT_TRUE(decimalComma.Ok()) << decimalComma.error;
    EXPECT_EQ(decimalComma.tests, csv.tests);
}

// A workbook's faults are named by sheet, row, and column as the sheet
// shows it, with the column's name.
TEST(DiagnosticFile, AWorkbooksFaultsAreNamedBySheetRowAndColumn) {
    const DiagnosticFileRead read = ReadDiagnosticFile(Table("diagnostic-bad-cells.xlsx"));
    ASSERT_TRUE(read.Ok()) << read.error;
    ASSERT_EQ(read.tests.size(), 1u);
    EXPECT_EQ(read.tests[0].population, "Good");
    EXPECT_EQ(read.tests[0].treated, (std::vector<Batch>{{25, 20}}));
    ASSERT_EQ(read.refused.size(), 1u);
    EXPECT_EQ(read.refused[0].rows, (std::vector<int>{4, 5}));
    EXPECT_EQ(read.refused[0].problems,
              (std::vector<std::string>{
                  "Sheet 'Season', row 4, column F (dead): more dead (26) than exposed (25).",
                  "Sheet 'Season', row 5, column F (dead): a formula whose value the file does not hold "
                  "(its program did not compute it); open the file in a spreadsheet program and save "
                  "it again."}));

    const std::string path = Table("diagnostic-bad-cells.xlsx");
    const std::string quotedPath = "'" + path + "'";
    struct Case {
        DiagnosticFileRead read;
        std::string error;
    };
    const Case files[] = {
        {ReadDiagnosticFile(path, "Tests"),
         "Workbook " + quotedPath + " has no sheet 'Tests'; its sheets are 'Season' and 'Notes'."},
        {ReadDiagnosticFile(path, "Notes"),
         "Test file " + quotedPath +
             ", sheet 'Notes', row 1: column A 'Not a table' is not one the "
             "program reads; the columns are population, insecticide, dose, kind, exposed and dead, and "
             "optionally date, site and synergist."},
        {ReadDiagnosticFile(Example("diagnostic-tests.csv"), "Season"),
         "Table '" + Example("diagnostic-tests.csv") +
             "' is a text table (CSV or TSV), which has no sheets; no sheet 'Season' can be read from "
             "it."},
    };
    for (const Case& c : files) {
        EXPECT_EQ(c.read.error, c.error);
        EXPECT_TRUE(c.read.tests.empty() && c.read.refused.empty()) << c.error;
    }
}

TableCell Text(const char* text) {
    TableCell cell;
    cell.kind = CellKind::Text;
    cell.text = text;
    return cell;
}
TableCell Number(double number, bool percent = false) {
    TableCell cell;
    cell.kind = CellKind::Number;
    cell.number = number;
    cell.percent = percent;
    return cell;
}

// The cells of a sheet as it shows them: numbers as their plain text (a
// percentage as "0.05 %"), a cell merged down over rows given to each, a
// test's faults named by sheet.
TEST(DiagnosticFile, ASheetsCellsAreReadAsTheSheetShowsThem) {
    CellGrid grid;
    grid.file = "season.xlsx";
    grid.sheet = "Tests";
    const auto header = GridRow{1,
                                {Text("Population"), Text("Insecticide"), Text("Dose"), Text("Kind"),
                                 Text("Exposed"), Text("Dead"), Text("Date")}};
    grid.rows = {
        header,
        {2,
         {Text(" Tiassale "), Text("DDT"), Number(0.0005, true), Text("treated"), Number(25), Number(20),
          Text("2026-03-09")}},
        {3,
         {{},
          Text("DDT"),
          Number(0.0005, true),
          Text("control"),
          Number(25),
          Number(1),
          Text("2026-03-09")}},
        {4, {Number(12), Text("DDT"), Number(4), Text("treated"), Number(25), Number(24.5)}},
        {5, {Number(12), Text("DDT"), Number(4), Text("treated"), Number(25), Number(20)}},
    };
    grid.merged = {{2, 3, 0, 0}};
    const DiagnosticFileRead read = ParseDiagnosticGrid(grid);
    ASSERT_TRUE(read.Ok()) << read.error;
    ASSERT_EQ(read.tests.size(), 1u);
    const DiagnosticTest& tiassale = read.tests[0];
    EXPECT_EQ(tiassale.population, "Tiassale");
    EXPECT_EQ(tiassale.doseText, "0.05 %");
    EXPECT_EQ(tiassale.dose, 0.05);
    EXPECT_EQ(tiassale.doseUnit, "%");
    EXPECT_EQ(tiassale.treated, (std::vector<Batch>{{25, 20}}));
    EXPECT_EQ(tiassale.control, (std::vector<Batch>{{25, 1}}));
    ASSERT_EQ(read.refused.size(), 1u);
    EXPECT_EQ(read.refused[0].population, "12");
    EXPECT_EQ(read.refused[0].doseText, "4");
    EXPECT_EQ(read.refused[0].problems,
              (std::vector<std::string>{
                  "Sheet 'Tests', row 4, column F (dead): '24.5' is not a whole number."}));
    grid.rows[3].cells[5] = Number(24);
    const DiagnosticFileRead noControl = ParseDiagnosticGrid(grid);
    ASSERT_EQ(noControl.refused.size(), 1u);
    EXPECT_EQ(noControl.refused[0].problems,
              (std::vector<std::string>{
                  "The test of rows 4 to 5 of sheet 'Tests' has no batch of kind control."}));

    grid.rows = {{1, {Text("population"), Text("Population")}}};
    EXPECT_EQ(ParseDiagnosticGrid(grid).error,
              "Test file 'season.xlsx', sheet 'Tests', row 1: the column population is named twice.");
}

TEST(DiscriminatingDose, IsTwiceTheLD99WithItsFiducialLimitsTwiceTheirs) {
    std::ifstream in(Example("example.txt"));
    const DataFileParse parse = ParseDataFile(in, "example.txt");
    ASSERT_TRUE(parse.Ok());
    const ModelFit fit = FitModel(DatasetOfRows(parse.contents.rows));
    const LethalDoseAtLevel ld99 = FitLethalDoseAt(fit, 99);
    const DiscriminatingDose dose = DiscriminatingDoseOf(fit, 99);
    EXPECT_EQ(dose.times, 2);
    EXPECT_EQ(dose.dose, 2 * ld99.dose);
    EXPECT_EQ(dose.lower, 2 * ld99.lower);
    EXPECT_EQ(dose.upper, 2 * ld99.upper);
    // The LD99 is 10 to the log dose of the line at the probit of 99 %,
    // 2.3263 above 5 (the four-decimal probit of the Run's table).
    EXPECT_NEAR(std::log10(ld99.dose), (7.3263 - fit.InterceptA()) / fit.SlopeB(), 1e-12);
    const DiscriminatingDose other =
        DiscriminatingDoseOf(FitModel(DatasetOfRows(parse.contents.rows),
                                      {ResponseModel::Logit, FitMethod::MaximumLikelihood}),
                             95, 3);
    EXPECT_EQ(other.times, 3);
    EXPECT_GT(other.dose, 0);
    EXPECT_TRUE(std::isnan(DiscriminatingDoseOf(fit, 99, 0).dose));
    EXPECT_TRUE(std::isnan(DiscriminatingDoseOf(fit, 100).dose));
}

}  // namespace
