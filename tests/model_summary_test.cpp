#include "output/model_summary.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/number_text.h"
#include "output/status_text.h"
#include "output/strain_report.h"
#include "output/summary_table.h"
#include "tests/model_fit_check.h"
#include "tests/test_support.h"

namespace {

AnalysedFile Example(const char* name) {
    AnalysedFile file = AnalyseDataFile(std::string(PROBIT_EXAMPLES_DIR) + "/" + name);
    // EXPECT and not ASSERT, because googletest's fatal assertions need a function that returns
    // void. After a failed load the test goes on with whatever was read.
    EXPECT_TRUE(file.Ok()) << file.problem;
    // The bare name replaces the full path, so the file column of a record does not depend on
    // where the examples lie.
    file.path = name;
    return file;
}

// Differs from the default choice {} in all three fields: the expectations below show {} giving
// probit, the classic fit and natural mortality held fixed.
const FitChoice kLogitEstimated = {ResponseModel::Logit, FitMethod::MaximumLikelihood,
                                   NaturalMortality::Estimated};

// A plain substring search, so the callers put leading spaces, commas or the line end into the
// part to tie it to one field or line.
bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A CSV record without its CR LF.
std::string Bare(std::string record) {
    // The record needs at least two characters: for a shorter one size() - 2 wraps round and
    // substr throws std::out_of_range.
    EXPECT_EQ(record.substr(record.size() - 2), "\r\n");
    return record.substr(0, record.size() - 2);
}

}  // namespace

// The whole summary of one fit: the choice, the line on its stated scale, both
// standard errors, the estimated natural mortality, the likelihood, the
// heterogeneity and the lethal doses with their limits.
TEST(ModelSummary, SummaryOfAFit) {
    const AnalysedFile resistant = Example("resistant.txt");
    EXPECT_EQ(FormatModelFitSummary(FitModel(resistant.dataset, kLogitEstimated)),
              "  Fit: logit, maximum likelihood, natural mortality estimated\n"
              "  Logit line: y = -8.1184878340506 + 5.88883308154801 x   (x = log10 dose; "
              "y = ln(p / (1 - p)), p = mortality corrected for natural mortality)\n"
              "  a = -8.1184878340506 (standard error 1.06686820846619), b = 5.88883308154801 "
              "(standard error 0.730947551826565)\n"
              "  Natural mortality = 0.0388974538455561 (standard error 0.0261635049884542), "
              "estimated from the control and 6 doses\n"
              "  Log-likelihood = -148.370111807573 over 7 rows\n"
              "  Chi-square = 0.385959247489113 with 4 df: not heterogeneous\n"
              "  g = 0.059184792820729\n"
              "  LD50 = 23.9124572416036  (95% fiducial limits 20.5358529199307 to 27.3561252890058)\n"
              "  LD90 = 56.4600618886457  (95% fiducial limits 46.8461957143395 to 74.4854397361491)\n");

    const struct {
        FitChoice choice;
        const char* fit;
        const char* line;
    } cases[] = {
        {{},
         "probit, classic fit, natural mortality held fixed",
         "  Probit line: y = 0.222218209637546 + 3.4602424760485 x   (x = log10 dose; y = 5 + the "
         "normal deviate of p, "},
        {{ResponseModel::ComplementaryLogLog, FitMethod::Classic},
         "complementary log-log, classic fit, natural mortality held fixed",
         "  Complementary log-log line: y = -5.46713421112674 + 3.60795460203961 x   (x = log10 "
         "dose; y = ln(-ln(1 - p)), "},
    };
    for (const auto& c : cases) {
        const std::string text = FormatModelFitSummary(FitModel(resistant.dataset, c.choice), {50, 99});
        EXPECT_TRUE(Contains(text, std::string("  Fit: ") + c.fit + "\n")) << text;
        EXPECT_TRUE(Contains(text, c.line)) << text;
        EXPECT_TRUE(Contains(text, "  Natural mortality = 0.04, the control's, held fixed\n")) << text;
        EXPECT_TRUE(Contains(text, "  LD99 = ")) << text;
        EXPECT_FALSE(Contains(text, "  LD90 = ")) << text;
    }
    // The Run's own fit gives the Run's LD50 and LD90, as its summary.
    const std::string run = FormatModelFitSummary(FitModel(resistant.dataset, {}));
    EXPECT_TRUE(Contains(run,
                         "  LD90 = 56.3824175674068  (95% fiducial limits 47.4567639726253 to "
                         "71.8519718266395)\n"))
        << run;

    // g of 1 or more; and a fit that was refused.
    const std::vector<DoseRow> flatRows = {{0, 20, 0}, {1, 20, 8}, {2, 20, 9}, {4, 20, 11}};
    const AnalysedFile flat = AnalysedRows("flat.txt", flatRows);
    const std::string unavailable = FormatModelFitSummary(
        FitModel(flat.dataset, {ResponseModel::Logit, FitMethod::MaximumLikelihood}));
    EXPECT_TRUE(Contains(unavailable, "  (g >= 1: fiducial limits unavailable)\n")) << unavailable;
    EXPECT_TRUE(Contains(unavailable, "(95% fiducial limits Unavailable)\n")) << unavailable;
    const ModelFit refused = FitModel(Example("example.txt").dataset, kLogitEstimated);
    EXPECT_EQ(FormatModelFitSummary(refused),
              "  Fit: logit, maximum likelihood, natural mortality estimated\n  Not fitted: " +
                  FitStatusText(refused.status) + "\n");
}

// A lethal dose whose upper limit lies beyond the range of numbers keeps its
// lower limit in every text, as the Run's summary does: the line is built by
// hand (LD90 at 10^290, its upper limit at 10^309), its limits checked by
// Fieller's theorem written out independently.
TEST(ModelSummary, AFiniteLimitIsShownWhenTheOtherIsBeyondTheRange) {
    ModelFit fit;
    fit.choice = {ResponseModel::Probit, FitMethod::MaximumLikelihood};
    fit.line.interceptA = 5 - 289;
    fit.line.slopeB = 1;
    fit.line.snw = 100;
    fit.line.snwx = 0;
    fit.line.sxx = 1000;
    fit.line.degreesOfFreedom = 3;
    fit.line.tValue = 1.959964;
    fit.line.gValue = GOfLine(fit.line);
    const LethalDoseAtLevel level = FitLethalDoseAt(fit, 90);
    const model_check::Fieller fieller =
        model_check::FiellerLimits(fit.line.interceptA, 1, 0.01, 0, 0.001, 1, 1.959964,
                                   model_check::LineValue(model_check::Model::Normal, 0.9L));
    ASSERT_TRUE(CloseTo(level.dose, static_cast<double>(std::pow(10.0L, fieller.logDose)), 12));
    ASSERT_TRUE(CloseTo(level.lower, static_cast<double>(fieller.lower), 12));
    ASSERT_GT(std::log10(fieller.upper), 308.5);
    EXPECT_TRUE(std::isnan(level.upper));

    const std::string limits =
        "(95% fiducial limits " + PlainNumberText(level.lower) + " to Unavailable)";
    EXPECT_TRUE(Contains(FormatModelFitSummary(fit, {90}),
                         "  LD90 = " + PlainNumberText(level.dose) + "  " + limits + "\n"))
        << FormatModelFitSummary(fit, {90});

    // The window's table and its CSV alike; there a ratio of the same line
    // to a steep one lies beyond the range of numbers: no verdict, said why.
    LineEstimate steep = fit.line;
    steep.interceptA = 105;
    steep.sxx = 1e6;
    steep.gValue = GOfLine(steep);
    StrainRow row;
    row.label = "far";
    row.choice = fit.choice;
    row.g = fit.line.gValue;
    row.levels.push_back({90, level, CompareLethalDoses(steep, fit.line, 9)});
    ASSERT_EQ(row.levels[0].ratio->limits, RatioLimits::BeyondRange);
    // Each cell rounded for the window and with every digit.
    const StrainTableTexts cells = StrainTableCells({row}, {90});
    ASSERT_EQ(cells.header[6], "LD90 95% limits");
    EXPECT_EQ(cells.rows[0][6].text, SignificantNumberText(level.lower, 4) + " to Unavailable");
    EXPECT_EQ(cells.rows[0][6].full, PlainNumberText(level.lower) + " to Unavailable");
    EXPECT_EQ(cells.rows[0][7].text, "Unavailable");
    ASSERT_EQ(cells.header[9], "RR90 differs");
    EXPECT_EQ(cells.rows[0][9].text, "");  // no verdict
    EXPECT_EQ(cells.rows[0][9].full, "");
    EXPECT_TRUE(Contains(cells.rows[0][9].note, "the ratio lies beyond the range of numbers"))
        << cells.rows[0][9].note;
    EXPECT_FALSE(cells.rows[0][9].unreliable);
    const std::string csv = StrainTableCsv({row});
    EXPECT_TRUE(Contains(csv, ",,,,,the ratio lies beyond the range of numbers (10 to the power 389)"))
        << csv;
}

// With a model or fit chosen the table keeps the plain table's columns, in
// their places, and adds the choice after them: the Run's own fit gives the
// plain table's record with four fields more.
TEST(ModelSummary, CsvKeepsTodaysColumnsAndAddsTheChoice) {
    const std::string choiceColumns = ",model,fit,natural_mortality,natural_mortality_se";
    EXPECT_EQ(ModelSummaryTableHeader(), Bare(SummaryTableHeader()) + choiceColumns + "\r\n");
    EXPECT_EQ(ModelSummaryTableHeader({25, 99.9}),
              "file,description,doses,a,b,se_b,chi_square,df,h,g,ld25,ld25_lower,ld25_upper,"
              "ld99.9,ld99.9_lower,ld99.9_upper,status" +
                  choiceColumns + "\r\n");

    const AnalysedFile resistant = Example("resistant.txt");
    const AnalysedFile example = Example("example.txt");
    EXPECT_EQ(ModelSummaryTableRecord(resistant, FitModel(resistant.dataset, {})),
              Bare(SummaryTableRecord(resistant)) + ",probit,classic,0.04,\r\n");
    EXPECT_EQ(ModelSummaryTableRecord(example, FitModel(example.dataset, {})),
              Bare(SummaryTableRecord(example)) + ",probit,classic,0,\r\n");

    const ModelFit estimated = FitModel(resistant.dataset, kLogitEstimated);
    const std::string record = ModelSummaryTableRecord(resistant, estimated, {50});
    EXPECT_EQ(record.rfind("resistant.txt,\"Resistant strain", 0), 0u) << record;
    EXPECT_TRUE(Contains(record, ",6," + PlainNumberText(estimated.InterceptA()) + ",")) << record;
    EXPECT_TRUE(Contains(record, ",ok,logit,ml," + PlainNumberText(estimated.naturalMortality) + "," +
                                     PlainNumberText(estimated.naturalMortalityStdError) + "\r\n"))
        << record;

    // A fit that was refused, and a file that was: empty results, why, and the choice.
    const ModelFit refused = FitModel(example.dataset, kLogitEstimated);
    EXPECT_EQ(ModelSummaryTableRecord(example, refused),
              "example.txt,Toxicity test of the built-in example: mortality of insects by dose" +
                  std::string(14, ',') + ",\"" + FitStatusText(refused.status) + "\",logit,ml,,\r\n");
    AnalysedFile bad;
    bad.path = "bad.txt";
    bad.problem = "Data file 'bad.txt', line 4: the r of row 1 is missing.";
    EXPECT_EQ(ModelSummaryTableRecord(bad, FitModel(bad.dataset, kLogitEstimated)),
              "bad.txt" + std::string(16, ',') +
                  "\"Data file 'bad.txt', line 4: the r of row 1 is "
                  "missing.\",logit,ml,,\r\n");

    // The comparison table likewise.
    const AnalysedFile field = Example("field.txt");
    EXPECT_EQ(ModelComparisonTableRecord(example, FitModel(example.dataset, {}), field,
                                         FitModel(field.dataset, {})),
              Bare(ComparisonTableRecord(example, field)) + ",probit,classic,0.06,\r\n");
    EXPECT_EQ(Bare(ModelComparisonTableHeader()), Bare(ComparisonTableHeader()) + choiceColumns);
}

// One line per model with its log-likelihood and chi-square, the best named.
// In the fumigation example the logit fits clearly better than the probit;
// in the built-in example the two are within 1 of each other, and the text
// says the data hardly tell them apart.
TEST(ModelSummary, ModelsComparisonNamesTheBestFit) {
    const AnalysedFile fumigant = Example("fumigant.txt");
    const std::vector<ModelFit> fits = FitEveryModel(fumigant.dataset, NaturalMortality::Fixed);
    ASSERT_EQ(BestFittingModel(fits), 1);
    EXPECT_GT(FitLogLikelihood(fits[1]) - FitLogLikelihood(fits[0]), 3);
    const std::string text = FormatModelsComparison(fits);
    EXPECT_TRUE(Contains(text,
                         "  Models fitted by maximum likelihood, natural mortality held fixed, "
                         "over the same 11 doses\n"))
        << text;
    EXPECT_TRUE(
        Contains(text, "  probit: log-likelihood = " + PlainNumberText(FitLogLikelihood(fits[0])) +
                           ", chi-square = " + PlainNumberText(fits[0].chiSquare) + " with 9 df (p = "))
        << text;
    EXPECT_TRUE(Contains(text, " with 9 df (p = 0.968): best fit\n")) << text;
    EXPECT_TRUE(Contains(text, "each): logit.\n")) << text;
    EXPECT_FALSE(Contains(text, "hardly")) << text;

    const AnalysedFile example = Example("example.txt");
    const std::string close =
        FormatModelsComparison(FitEveryModel(example.dataset, NaturalMortality::Fixed));
    EXPECT_TRUE(Contains(close, "each): logit. The probit is only 0.15745600530")) << close;
    EXPECT_TRUE(Contains(close, "less than 1: the data hardly tell these two apart.\n")) << close;

    const std::string csv = ModelsComparisonTableHeader() + ModelsComparisonTableRecords(fumigant, fits);
    EXPECT_EQ(csv.substr(0, csv.find("\r\n")),
              "file,description,model,natural_mortality,rows,log_likelihood,chi_square,df,p_value,"
              "best,status");
    EXPECT_TRUE(Contains(csv, ",logit,fixed,11," + PlainNumberText(FitLogLikelihood(fits[1])) + ","))
        << csv;
    EXPECT_TRUE(Contains(csv, ",9,0.9680")) << csv;
    EXPECT_TRUE(Contains(csv, ",yes,ok\r\n")) << csv;

    // No control deaths: none can estimate c; each says why.
    const std::string refused = ModelsComparisonTableRecords(
        example, FitEveryModel(example.dataset, NaturalMortality::Estimated));
    EXPECT_EQ(std::count(refused.begin(), refused.end(), '\n'), 3);
    EXPECT_TRUE(Contains(refused,
                         ",cloglog,estimated,,,,,,,\"The natural mortality's estimate lies on the "
                         "boundary 0"))
        << refused;
}

// The words of every stop the core gives as a value, as the windows, the
// reports and probit-batch have always said them: the Run's own for the
// classic probit, the model's for the other classic fits.
TEST(StatusText, EveryStopInItsWords) {
    const auto status = [](FitStop stop, ResponseModel model = ResponseModel::Probit) {
        FitStatus s;
        s.stop = stop;
        s.model = model;
        return s;
    };
    FitStatus pass3 = status(FitStop::NoFiniteLine);
    pass3.pass = 3;
    FitStatus logitPass2 = status(FitStop::NoFiniteLine, ResponseModel::Logit);
    logitPass2.pass = 2;
    FitStatus slope = status(FitStop::KeyResultNotFinite);
    slope.key = KeyResult::Slope;
    FitStatus beyond = status(FitStop::LethalDose50BeyondRange);
    beyond.value = 564.5;
    FitStatus fewRows = status(FitStop::FewerRowsThanParameters);
    fewRows.rows = 3;
    fewRows.parameters = 3;
    FitStatus singular = status(FitStop::LikelihoodFailed);
    singular.likelihood = LineFitStop::Singular;
    FitStatus badRow = status(FitStop::BadRow);
    badRow.row = {2, RowFault::MoreDeadThanTested, DoseRowValue::DeadCount, {4, 50, 52}};
    const struct {
        FitStatus status;
        const char* text;
        const char* caption;  // as the main window shows it, where it differs
    } cases[] = {
        {status(FitStop::TooFewDoses), "Degree of freedom = 0, stop!", " Degree of freedom = 0, stop!"},
        {status(FitStop::IterationLimit), "NO. OF ITERATION >10, STOP!", " NO. OF ITERATION >10, STOP!"},
        {status(FitStop::IterationLimit, ResponseModel::ComplementaryLogLog),
         "The classic complementary log-log fit did not settle within 100 passes.", nullptr},
        {pass3, "The weighted fit gave no finite probit line for these data (pass 3).", nullptr},
        {logitPass2, "The classic logit fit gave no finite line for these data (pass 2).", nullptr},
        {status(FitStop::ZeroSlope),
         "The fitted slope is exactly 0: mortality does not change with dose, so no probit line can "
         "be fitted.",
         nullptr},
        {status(FitStop::ZeroSlope, ResponseModel::Logit),
         "The fitted slope is exactly 0: mortality does not change with dose, so no line can be "
         "fitted.",
         nullptr},
        {slope,
         "These data give a slope b that is not a finite number, so no results are shown. Check the "
         "doses and counts.",
         nullptr},
        {beyond,
         "These data give an LD50 of 10 to the power 564.5, beyond the range of numbers, so no "
         "results are shown. Check the doses and counts.",
         nullptr},
        {badRow, "Row 2: more dead (52) than tested (50).", nullptr},
        {RunStoppedStatus(status(FitStop::TooFewDoses)),
         "Run stopped on these data (Degree of freedom = 0, stop!); only the maximum-likelihood fits "
         "take them.",
         nullptr},
        {fewRows, "The fit needs more rows than parameters: 3 rows for 3 parameters.", nullptr},
        {singular, "The doses do not determine the line: its information matrix is singular.", nullptr},
        {status(FitStop::NoRows), "There are no dose rows to analyse.", nullptr},
        {status(FitStop::None), "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FitStatusText(c.status), c.text);
        EXPECT_EQ(RunStopCaption(c.status), c.caption ? c.caption : c.text);
    }
    EXPECT_EQ(LineFitStopText(LineFitStop::NotConverged),
              "The likelihood fit did not converge within 200 steps.");
    TestStatus pairFailed;
    pairFailed.stop = TestStop::FitFailed;
    pairFailed.lines = TestedLines::PairCommon;
    pairFailed.dataset = 2;
    pairFailed.fit = LineFitStop::SeparatedFalling;
    const std::string pair = TestStatusText(pairFailed);
    const std::string start =
        "No test: the fit of the pair's common line (dataset 3) did not succeed. The data are "
        "separated: every dose that killed all insects lies below";
    EXPECT_EQ(pair.substr(0, start.size()), start);
}
