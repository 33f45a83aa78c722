// The conventions as "Compare strains" and "Diagnostic tests" offer them:
// the rule of the heterogeneity factor, the kind of limits and the measure
// reach every text the windows show and save, a dataset marked "with
// synergist" of another gets its synergism ratio, and the view "Limits
// compared" sets the methods side by side. The limits are checked against a
// fit of the likelihood written out from its definition (tests/model_fit_check.h)
// with h and t worked by hand; the ratios against the quotient of the two
// lethal doses.

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "charts/strain_chart.h"
#include "core/number_text.h"
#include "output/convention_text.h"
#include "presentation/compare_strains.h"
#include "presentation/convention_choices.h"
#include "presentation/diagnostic_tests.h"
#include "tests/model_fit_check.h"
#include "tests/test_support.h"

namespace {

using model_check::Real;

std::string Example(const char* name) {
    return std::string(PROBIT_EXAMPLES_DIR) + "/" + name;
}

// Chi-square 11.9 on 4 df, above its 5 % point 9.49: heterogeneous under
// every rule but "never".
const Dataset kHeterogeneous = {
    {0, 100, 0},
    {{1, 100, 8}, {2, 100, 30}, {4, 100, 30}, {8, 100, 72}, {16, 100, 70}, {32, 100, 96}},
    "Heterogeneous",
    ""};

// The probit line fitted by maximum likelihood with the likelihood written
// out again, no natural mortality (the control has no deaths): a, b, their
// covariance and Pearson's chi-square.
struct HandLine {
    Real a = 0, b = 0, vaa = 0, vab = 0, vbb = 0, chiSquare = 0;
    int df = 0;
};

HandLine FitByHand(const Dataset& dataset) {
    std::vector<DoseRow> rows = {dataset.control};
    rows.insert(rows.end(), dataset.treated.begin(), dataset.treated.end());
    const model_check::Rows data = model_check::RowsOf(rows);
    const auto logLikelihood = [&](const model_check::Point& theta) {
        return model_check::LogLikelihood(data, model_check::Model::Normal, theta, 0);
    };
    model_check::Point theta = {2, 2};
    const std::vector<model_check::Point> covariance = model_check::Maximise(logLikelihood, theta);
    return {theta[0],
            theta[1],
            covariance[0][0],
            covariance[0][1],
            covariance[1][1],
            model_check::PearsonChiSquare(data, model_check::Model::Normal, theta, 0),
            static_cast<int>(data.x.size()) - 2};
}

// Fieller's and the delta method's limits of the dose at the probit y, by
// hand, as "L to U" to the 4 significant digits of the window.
std::string FiellerByHand(const HandLine& line, Real h, Real t, Real y) {
    const model_check::Fieller roots =
        model_check::FiellerLimits(line.a, line.b, line.vaa, line.vab, line.vbb, h, t, y);
    return SignificantNumberText(static_cast<double>(roots.lower), 4) + " to " +
           SignificantNumberText(static_cast<double>(roots.upper), 4);
}
std::string DeltaByHand(const HandLine& line, Real h, Real t, Real y) {
    const Real x = (y - line.a) / line.b;
    const Real spread =
        t * std::sqrt(h * (line.vaa + 2 * x * line.vab + x * x * line.vbb)) / std::fabs(line.b);
    return SignificantNumberText(static_cast<double>(std::pow(10.0L, x - spread)), 4) + " to " +
           SignificantNumberText(static_cast<double>(std::pow(10.0L, x + spread)), 4);
}

// The probits of 50 % and 90 %, and the two-sided 5 % points of t on 4 df:
// the program's table (the Run's rule) and in full ("always").
constexpr Real kProbit50 = 5;
constexpr Real kProbit90 = 6.281551565544601L;
constexpr Real kTabledT4 = 2.78;
constexpr Real kExactT4 = 2.776445105197793L;
constexpr Real kNormal = 1.959963984540054L;

// The example against the heterogeneous dataset, by maximum likelihood.
CompareStrainsLogic ExampleAndHeterogeneous() {
    CompareStrainsLogic logic;
    EXPECT_EQ(logic.AddFiles({Example("example.txt")}).text, "");
    EXPECT_EQ(logic.AddStrains({{"Heterogeneous", kHeterogeneous}}, "typed").text, "");
    EXPECT_EQ(logic.SetFit(ResponseModel::Probit, CompareFit::MaximumLikelihood), "");
    return logic;
}

// The example, the resistant strain and the same strain after PBO.
CompareStrainsLogic ThreeExamples() {
    CompareStrainsLogic logic;
    EXPECT_EQ(
        logic.AddFiles({Example("example.txt"), Example("resistant.txt"), Example("resistant-pbo.txt")})
            .text,
        "");
    return logic;
}

std::vector<std::string> Texts(const std::vector<StrainTableCell>& cells) {
    std::vector<std::string> texts;
    for (const StrainTableCell& cell : cells) texts.push_back(cell.text + "|" + cell.full);
    return texts;
}

// The cell under a column of the table "Strains", or a failure.
std::string Cell(const CompareStrainsLogic& logic, int row, const std::string& column) {
    const StrainTableTexts& table = logic.Table();
    for (std::size_t c = 0; c < table.header.size(); ++c) {
        if (table.header[c] == column) return table.rows[static_cast<std::size_t>(row)][c].text;
    }
    ADD_FAILURE() << "no column " << column;
    return "";
}

bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

TEST(CompareConventions, TheRuleAndTheKindOfLimitsReachTheTableTheReportAndTheCsv) {
    const HandLine line = FitByHand(kHeterogeneous);
    ASSERT_EQ(line.df, 4);
    ASSERT_GT(line.chiSquare, 9.49);
    const Real h = line.chiSquare / 4;
    struct Case {
        ApplyHeterogeneity rule;
        LimitsMethod limits;
        Real h, t;
        const char* ruleLine;
        const char* limitsLine;
        const char* csvFields;
    };
    const Case cases[] = {
        {ApplyHeterogeneity::WhenSignificant, LimitsMethod::Fiducial, h, kTabledT4,
         "Apply the heterogeneity factor: when significant", "Limits: 95 % by Fieller's theorem",
         ",significant,fiducial,dose"},
        {ApplyHeterogeneity::Always, LimitsMethod::Delta, h, kExactT4,
         "Apply the heterogeneity factor: always", "Limits: 95 % by the delta method",
         ",always,delta,dose"},
        {ApplyHeterogeneity::Never, LimitsMethod::Fiducial, 1, kNormal,
         "Apply the heterogeneity factor: never", "Limits: 95 % by Fieller's theorem",
         ",never,fiducial,dose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ruleLine);
        CompareStrainsLogic logic = ExampleAndHeterogeneous();
        EXPECT_EQ(logic.SetConventions(c.rule, c.limits), "");
        EXPECT_EQ(logic.Heterogeneity(), c.rule);
        EXPECT_EQ(logic.Limits(), c.limits);
        const auto byHand = c.limits == LimitsMethod::Delta ? DeltaByHand : FiellerByHand;
        EXPECT_EQ(Cell(logic, 1, "LD50 95% limits"), byHand(line, c.h, c.t, kProbit50));
        EXPECT_EQ(Cell(logic, 1, "LD90 95% limits"), byHand(line, c.h, c.t, kProbit90));
        EXPECT_TRUE(Holds(logic.ReportText(), c.ruleLine)) << logic.ReportText();
        EXPECT_TRUE(Holds(logic.ReportText(), c.limitsLine));
        EXPECT_TRUE(Holds(logic.TableCsv(), c.csvFields)) << logic.TableCsv();
        // A change of model or fit keeps the conventions.
        EXPECT_EQ(logic.SetFit(ResponseModel::Logit, CompareFit::MaximumLikelihood), "");
        EXPECT_EQ(logic.Heterogeneity(), c.rule);
        EXPECT_EQ(logic.Limits(), c.limits);
    }
}

TEST(CompareConventions, ProfileLimitsNeedAMaximumLikelihoodFit) {
    CompareStrainsLogic logic;
    EXPECT_EQ(logic.AddFiles({Example("example.txt"), Example("resistant.txt")}).text, "");
    const std::string before = logic.ReportText();
    // The Run's classic fit has no likelihood to profile: refused, nothing changed.
    EXPECT_NE(logic.SetConventions(ApplyHeterogeneity::Always, LimitsMethod::Profile), "");
    EXPECT_EQ(logic.Limits(), LimitsMethod::Fiducial);
    EXPECT_EQ(logic.Heterogeneity(), ApplyHeterogeneity::WhenSignificant);
    EXPECT_EQ(logic.ReportText(), before);
    // By maximum likelihood they are taken; back to the classic fit is then refused.
    EXPECT_EQ(logic.SetFit(ResponseModel::Probit, CompareFit::MaximumLikelihood), "");
    EXPECT_EQ(logic.SetConventions(ApplyHeterogeneity::Always, LimitsMethod::Profile), "");
    EXPECT_TRUE(Holds(logic.ReportText(), "profile-likelihood limits"));
    EXPECT_NE(logic.SetFit(ResponseModel::Probit, CompareFit::Classic), "");
    EXPECT_EQ(logic.Fit(), CompareFit::MaximumLikelihood);
}

TEST(CompareConventions, TheMeasureChangesTheWordsAndNotTheNumbers) {
    struct Case {
        DoseMeasure measure;
        const char* levels;
        const char* used;
        const char* ld50;
        const char* axis;
        const char* csv;
    };
    const Case cases[] = {
        {DoseMeasure::Dose, "LD levels (%):", "Doses used", "LD50", "log10(dose)", ",dose\r\n"},
        {DoseMeasure::Concentration, "LC levels (%):", "Concentrations used", "LC50",
         "log10(concentration)", ",concentration\r\n"},
        {DoseMeasure::Time, "LT levels (%):", "Times used", "LT50", "log10(time)", ",time\r\n"},
    };
    CompareStrainsLogic logic = ThreeExamples();
    std::vector<std::vector<std::string>> cells;
    for (const auto& row : logic.Table().rows) cells.push_back(Texts(row));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ld50);
        logic.SetMeasure(c.measure);
        EXPECT_EQ(logic.Measure(), c.measure);
        EXPECT_EQ(logic.LevelsCaption(), c.levels);
        EXPECT_EQ(LevelsCaption(c.measure), c.levels);
        EXPECT_EQ(logic.Table().header[0], c.used);
        EXPECT_EQ(logic.Table().header[5], c.ld50);
        for (std::size_t r = 0; r < cells.size(); ++r) EXPECT_EQ(Texts(logic.Table().rows[r]), cells[r]);
        const StrainChart chart = MakeStrainChart(logic.Set(), logic.Rows(), StrainChartView::Lines,
                                                  logic.Looks(), logic.Measure());
        EXPECT_EQ(chart.xTitle, c.axis);
        EXPECT_TRUE(Holds(logic.ReportText(), std::string(c.ld50) + " = "));
        EXPECT_TRUE(Holds(logic.TableCsv(), c.csv)) << logic.TableCsv();
    }
}

TEST(CompareConventions, ADatasetWithSynergistGetsItsRatioAndKeepsItsMarkThroughMovesAndRemovals) {
    CompareStrainsLogic logic = ThreeExamples();
    const std::string example = logic.Set().Strains()[0].label;
    const std::string resistant = logic.Set().Strains()[1].label;
    // The box of the strain after PBO offers the other two; none is chosen.
    const CompareStrainsLogic::SynergistChoices before = logic.SynergistChoicesOf(2);
    EXPECT_EQ(before.names, (std::vector<std::string>{"none", "with synergist of '" + example + "'",
                                                      "with synergist of '" + resistant + "'"}));
    EXPECT_EQ(before.datasets, (std::vector<int>{-1, 0, 1}));
    EXPECT_EQ(before.chosen, 0);
    EXPECT_TRUE(logic.SynergistChoicesOf(3).names.empty());
    const std::size_t columns = logic.Table().header.size();

    logic.SetWithoutSynergist(2, 1);
    EXPECT_EQ(logic.SynergistChoicesOf(2).chosen, 2);
    EXPECT_EQ(logic.Table().names[2], logic.Set().Strains()[2].label + " (with synergist)");
    ASSERT_EQ(logic.Table().header.size(), columns + 2 * 3);
    // SR50 = LD50 without / LD50 with, of the table's own lethal doses.
    const auto sr50 = [&](int with, int without) {
        return NumberOf(Cell(logic, without, "LD50").c_str()) /
               NumberOf(Cell(logic, with, "LD50").c_str());
    };
    EXPECT_TRUE(CloseTo(NumberOf(Cell(logic, 2, "SR50").c_str()), sr50(2, 1), 2));
    EXPECT_GT(sr50(2, 1), 3);
    EXPECT_EQ(Cell(logic, 2, "SR50 differs"), "yes");
    EXPECT_EQ(Cell(logic, 1, "SR50"), "");
    EXPECT_TRUE(Holds(logic.ReportText(), "times as toxic")) << logic.ReportText();
    EXPECT_TRUE(Holds(logic.TableCsv(), "without_synergist"));

    // Moved to the top, it keeps its mark on the same dataset.
    EXPECT_EQ(logic.Move(2, -1), 1);
    EXPECT_EQ(logic.Move(1, -1), 0);
    EXPECT_EQ(logic.Set().Strains()[logic.Set().WithoutSynergist(0)].label, resistant);
    // The dataset without the synergist removed: no ratio; put back: the mark again.
    logic.Remove(2);
    EXPECT_EQ(logic.SynergistChoicesOf(0).chosen, 0);
    EXPECT_EQ(logic.Table().header.size(), columns);
    logic.UndoRemove();
    EXPECT_EQ(logic.Set().Strains()[logic.Set().WithoutSynergist(0)].label, resistant);
    EXPECT_NE(Cell(logic, 0, "SR50"), "");
    // "none" clears it.
    logic.SetWithoutSynergist(0, -1);
    EXPECT_EQ(logic.Table().header.size(), columns);
    EXPECT_FALSE(Holds(logic.ReportText(), "times as toxic"));
}

TEST(CompareConventions, ATablesInsecticideWithASynergistIsMarkedByItsName) {
    const Dataset alone = {{0, 50, 0}, {{0.1, 50, 5}, {0.3, 50, 20}, {1, 50, 41}}, "", ""};
    const Dataset susceptible = {{0, 50, 0}, {{0.01, 50, 8}, {0.03, 50, 27}, {0.1, 50, 46}}, "", ""};
    const Dataset withPbo = {{0, 50, 0}, {{0.03, 50, 6}, {0.1, 50, 22}, {0.3, 50, 40}}, "", ""};
    CompareStrainsLogic logic;
    const CompareMessage added =
        logic.AddStrains({{"Busia / Deltamethrin + PBO", withPbo, "Busia", "Deltamethrin + PBO"},
                          {"Kisumu / Deltamethrin", susceptible, "Kisumu", "Deltamethrin"},
                          {"Busia / Deltamethrin", alone, "Busia", "Deltamethrin"}},
                         "season.csv");
    EXPECT_EQ(added.text, "");
    EXPECT_EQ(logic.Set().WithoutSynergist(0), 2);
    EXPECT_EQ(logic.Set().WithoutSynergist(1), -1);
    EXPECT_EQ(logic.Set().WithoutSynergist(2), -1);
    // The workbook's SRx are the table's.
    for (const ResultSheet& sheet : logic.WorkbookSheets()) {
        if (sheet.name != "Ratios") continue;
        int synergism = 0;
        for (const auto& row : sheet.rows) {
            if (row[0].text != "SR") continue;
            ++synergism;
            EXPECT_EQ(row[2].text, "Busia / Deltamethrin");
            EXPECT_EQ(row[3].text, "Busia / Deltamethrin + PBO");
        }
        EXPECT_EQ(synergism, static_cast<int>(logic.Set().Levels().size()));
    }
}

TEST(CompareConventions, TheLimitsComparedAgreeWithEachMethodWorkedByHand) {
    const HandLine line = FitByHand(kHeterogeneous);
    const Real h = line.chiSquare / 4;
    CompareStrainsLogic logic = ExampleAndHeterogeneous();
    EXPECT_EQ(logic.SetConventions(ApplyHeterogeneity::Always, LimitsMethod::Fiducial), "");
    logic.SetMeasure(DoseMeasure::Concentration);
    const std::string text = logic.LimitsComparison(1);
    EXPECT_EQ(text.rfind("Limits of 'Heterogeneous' by each method (probit, maximum likelihood", 0), 0u)
        << text;
    EXPECT_TRUE(Holds(text, "Apply the heterogeneity factor: always; h = " +
                                SignificantNumberText(static_cast<double>(h), 4) + ", t = 2.776"));
    // Each level's row: Fieller's and the delta method's limits under the
    // rule in use, and the profile's; then Fieller's under each rule.
    for (const auto& [name, probit] : {std::pair{"LC50", kProbit50}, std::pair{"LC90", kProbit90}}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Holds(text, FiellerByHand(line, h, kExactT4, probit))) << text;
        EXPECT_TRUE(Holds(text, DeltaByHand(line, h, kExactT4, probit)));
        EXPECT_TRUE(Holds(text, FiellerByHand(line, h, kTabledT4, probit)));
        EXPECT_TRUE(Holds(text, FiellerByHand(line, 1, kNormal, probit)));
    }
    EXPECT_TRUE(Holds(text, "profile likelihood"));
    EXPECT_FALSE(Holds(text, "maximum-likelihood fits only"));
    // The reference when no dataset is chosen; nothing without a dataset.
    EXPECT_EQ(logic.LimitsComparison(-1), logic.LimitsComparison(0));
    EXPECT_EQ(logic.LimitsComparison(2), "");
    EXPECT_EQ(CompareStrainsLogic().LimitsComparison(-1), "");
    // The classic fit has no profile to give.
    EXPECT_EQ(logic.SetFit(ResponseModel::Probit, CompareFit::Classic), "");
    EXPECT_TRUE(Holds(logic.LimitsComparison(1), "maximum-likelihood fits only"));
}

TEST(DiagnosticConventions, TheDiscriminatingDoseFollowsTheConventionsAndTheMeasure) {
    // The fumigation test: chi-square 10.15 on 9 df, above its df, not
    // significant. Under "always" the limits of LT99 widen by h = 10.15 / 9
    // and t on 9 df, and the discriminating time is twice LT99.
    DiagnosticTestsLogic logic;
    struct Case {
        FitChoice choice;
        DoseMeasure measure;
        const char* dose;
        const char* rule;
        const char* limits;
    };
    const Case cases[] = {
        {{},
         DoseMeasure::Dose,
         "Discriminating dose = 2 x LD99 = ",
         "when significant",
         "Fieller's theorem"},
        {{.heterogeneity = ApplyHeterogeneity::Always, .limits = LimitsMethod::Delta},
         DoseMeasure::Time,
         "Discriminating time = 2 x LT99 = ",
         "always",
         "the delta method"},
        {{.model = ResponseModel::Logit,
          .method = FitMethod::MaximumLikelihood,
          .heterogeneity = ApplyHeterogeneity::Never,
          .limits = LimitsMethod::Profile},
         DoseMeasure::Concentration,
         "Discriminating concentration = 2 x LC99 = ",
         "never",
         "profile likelihood"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dose);
        const DiscriminatingDoseTexts dose =
            logic.DoseFromFile(Example("fumigant.txt"), c.choice, "99", "2", c.measure);
        ASSERT_TRUE(dose.Ok()) << dose.problem;
        EXPECT_TRUE(Holds(dose.text, c.dose)) << dose.text;
        EXPECT_TRUE(Holds(dose.text, std::string("Apply the heterogeneity factor: ") + c.rule));
        EXPECT_TRUE(Holds(dose.text, std::string("Limits: 95 % by ") + c.limits)) << dose.text;
        // The dose is twice the level's: read both back from the text.
        const std::string level = MeasureOf(c.measure).prefix + std::string("99 = ");
        const std::size_t at = dose.text.find("\n  " + level);
        ASSERT_NE(at, std::string::npos) << dose.text;
        const double ld99 = NumberOf(dose.text.substr(at + 3 + level.size()).c_str());
        const double twice =
            NumberOf(dose.text.substr(dose.text.find(c.dose) + std::strlen(c.dose)).c_str());
        EXPECT_TRUE(CloseTo(twice, 2 * ld99, 12));
    }
    EXPECT_EQ(logic.DoseFromFile(Example("fumigant.txt"), {}, "90, 99", "2", DoseMeasure::Time).problem,
              "Give one level of LT, such as 99.");
}
