// The conventions of the limits (the heterogeneity rule and the three kinds
// of limits of a lethal dose), each checked against an evaluation of its
// own: h and t worked by hand from the chi-square, Fieller's limits as the
// roots of their quadratic, the delta method's from the covariance of a and
// b, and the profile-likelihood limits from a search of the likelihood
// written out from its definition (tests/model_fit_check.h), on small lines
// whose chi-square lies below its df, between its df and its 5 % point, or
// above it, and on a falling line.

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/conventions.h"
#include "core/distribution_tails.h"
#include "core/model_fit.h"
#include "core/strain_comparison.h"
#include "core/strain_tests.h"
#include "tests/model_fit_check.h"
#include "tests/test_support.h"

namespace {

using model_check::Real;

// chi-square / df above 1 and above the 5 % point of 4 df (9.49): heterogeneous.
const std::vector<DoseRow> kHeterogeneous = {{0, 100, 0},  {1, 100, 8},   {2, 100, 30}, {4, 100, 30},
                                             {8, 100, 72}, {16, 100, 70}, {32, 100, 96}};
// The same with deaths among the controls, for a natural mortality estimated.
const std::vector<DoseRow> kHeterogeneousWithControlDeaths = {
    {0, 100, 6}, {1, 100, 12}, {2, 100, 32}, {4, 100, 33}, {8, 100, 73}, {16, 100, 72}, {32, 100, 96}};
// Mortality falls as the dose rises (a repellent's escape, say); chi-square far below its df.
const std::vector<DoseRow> kFalling = {{0, 50, 0},  {1, 50, 44}, {2, 50, 36},
                                       {4, 50, 25}, {8, 50, 13}, {16, 50, 5}};
// The fumigation test of examples/fumigant.txt: chi-square / df = 1.13 on 9
// df, above 1 and far below the 5 % point 16.92.
const std::vector<DoseRow> kFumigant = {
    {0, 200, 3},    {0.625, 200, 5}, {1.25, 200, 9}, {2.5, 200, 17},  {5, 200, 30},    {10, 200, 55},
    {20, 200, 100}, {40, 200, 146},  {80, 200, 171}, {160, 200, 186}, {320, 200, 192}, {640, 200, 196}};

struct Line {
    const char* name;
    const std::vector<DoseRow>* rows;
    // The two-sided 5 % points of t for the line's df: the program's table
    // and any table of t to full precision.
    double tabledT;
    double exactT;
};

const Line kLines[] = {
    {"chi-square below its df (the example, 3 df)", &kExampleRows, 3.18, 3.182446305283710},
    {"heterogeneous (4 df)", &kHeterogeneous, 2.78, 2.776445105197793},
    {"falling (3 df)", &kFalling, 3.18, 3.182446305283710},
    {"above its df, not significant (9 df)", &kFumigant, 2.26, 2.262157162798206},
};

constexpr ApplyHeterogeneity kRules[] = {ApplyHeterogeneity::WhenSignificant, ApplyHeterogeneity::Always,
                                         ApplyHeterogeneity::Never};

// h and t of a line with this chi-square on df by the rule, worked by hand.
struct HandRule {
    double h;
    double t;
};
HandRule ByHand(ApplyHeterogeneity rule, double chiSquare, int df, double tabledChiSquare,
                const Line& line) {
    switch (rule) {
    case ApplyHeterogeneity::WhenSignificant:
        if (chiSquare > tabledChiSquare) return {chiSquare / df, line.tabledT};
        break;
    case ApplyHeterogeneity::Always:
        if (chiSquare / df > 1) return {chiSquare / df, line.exactT};
        break;
    case ApplyHeterogeneity::Never:
        break;
    }
    return {1, 1.959964};
}

// The 5 % points of chi-square the lines' df take (3, 4 and 9 df).
double TabledChiSquare(int df) {
    return df == 3 ? 7.81 : df == 4 ? 9.49 : 16.92;
}

std::string RuleName(ApplyHeterogeneity rule) {
    return ApplyHeterogeneityKey(rule);
}

// The fits the conventions are checked on: the Run's line and maximum
// likelihood by two models.
const FitChoice kFits[] = {
    {},
    {.model = ResponseModel::Probit, .method = FitMethod::MaximumLikelihood},
    {.model = ResponseModel::Logit, .method = FitMethod::MaximumLikelihood},
};

model_check::Model CheckModel(ResponseModel model) {
    switch (model) {
    case ResponseModel::Probit:
        return model_check::Model::Normal;
    case ResponseModel::Logit:
        return model_check::Model::Logistic;
    case ResponseModel::ComplementaryLogLog:
        return model_check::Model::Gumbel;
    }
    return model_check::Model::Normal;
}

::testing::AssertionResult Relative(double actual, double expected, double tolerance) {
    if (std::fabs(actual - expected) <= tolerance * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual << " is not within " << tolerance << " (relative) of " << expected;
}

}  // namespace

TEST(Conventions, WordsOfTheConventions) {
    const struct {
        const char* word;
        std::optional<ApplyHeterogeneity> rule;
        std::optional<LimitsMethod> limits;
        std::optional<DoseMeasure> measure;
    } cases[] = {
        {"significant", ApplyHeterogeneity::WhenSignificant, {}, {}},
        {"always", ApplyHeterogeneity::Always, {}, {}},
        {"never", ApplyHeterogeneity::Never, {}, {}},
        {"fiducial", {}, LimitsMethod::Fiducial, {}},
        {"delta", {}, LimitsMethod::Delta, {}},
        {"profile", {}, LimitsMethod::Profile, {}},
        {"dose", {}, {}, DoseMeasure::Dose},
        {"concentration", {}, {}, DoseMeasure::Concentration},
        {"time", {}, {}, DoseMeasure::Time},
        {"Always", {}, {}, {}},
        {"", {}, {}, {}},
        {"delta ", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        EXPECT_EQ(ParseApplyHeterogeneity(c.word), c.rule);
        EXPECT_EQ(ParseLimitsMethod(c.word), c.limits);
        EXPECT_EQ(ParseDoseMeasure(c.word), c.measure);
        if (c.rule) {
            EXPECT_EQ(ApplyHeterogeneityKey(*c.rule), c.word);
        }
        if (c.limits) {
            EXPECT_EQ(LimitsMethodKey(*c.limits), c.word);
        }
        if (c.measure) {
            EXPECT_STREQ(MeasureOf(*c.measure).key, c.word);
        }
    }
    EXPECT_STREQ(MeasureOf(DoseMeasure::Concentration).prefix, "LC");
    EXPECT_STREQ(MeasureOf(DoseMeasure::Time).prefix, "LT");
}

TEST(Conventions, TheHeterogeneityFactorAndTByEachRule) {
    // chi-square, df, rule: h, t and whether the chi-square is significant.
    const struct {
        double chiSquare;
        int df;
        ApplyHeterogeneity rule;
        double h;
        double t;
        bool significant;
    } cases[] = {
        // Below its df: every rule leaves the normal limits.
        {1.729, 3, ApplyHeterogeneity::WhenSignificant, 1, 1.959964, false},
        {1.729, 3, ApplyHeterogeneity::Always, 1, 1.959964, false},
        {1.729, 3, ApplyHeterogeneity::Never, 1, 1.959964, false},
        // Above its df, below the 5 % point 16.92: only "always" applies h, with t on 9 df.
        {10.152, 9, ApplyHeterogeneity::WhenSignificant, 1, 1.959964, false},
        {10.152, 9, ApplyHeterogeneity::Always, 10.152 / 9, 2.262157162798206, false},
        {10.152, 9, ApplyHeterogeneity::Never, 1, 1.959964, false},
        // Significant: the Run's rule takes the table's t, "always" t in full.
        {21.77, 4, ApplyHeterogeneity::WhenSignificant, 21.77 / 4, 2.78, true},
        {21.77, 4, ApplyHeterogeneity::Always, 21.77 / 4, 2.776445105197793, true},
        {21.77, 4, ApplyHeterogeneity::Never, 1, 1.959964, true},
        // Past the table's 18 df the Run's rule reads the 18th row; "always" takes the df.
        {60, 30, ApplyHeterogeneity::WhenSignificant, 2, 2.1, true},
        {60, 30, ApplyHeterogeneity::Always, 2, 2.042272456301238, true},
        // Exactly its df: h would be 1, nothing to apply.
        {5, 5, ApplyHeterogeneity::Always, 1, 1.959964, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.chiSquare) + " on " + std::to_string(c.df) + " df, " +
                     RuleName(c.rule));
        const Heterogeneity rule = HeterogeneityRule(c.chiSquare, c.df, c.rule);
        EXPECT_DOUBLE_EQ(rule.h, c.h);
        EXPECT_TRUE(Relative(rule.t, c.t, 1e-13));
        EXPECT_EQ(rule.significant, c.significant);
    }
}

TEST(Conventions, TwoSidedPointsOfTAgreeWithTheTables) {
    // P(|T| > t) = 0.05 and 0.01, from published tables to ten digits.
    const struct {
        double p;
        double df;
        double t;
    } points[] = {{0.05, 1, 12.70620474},  {0.05, 2, 4.302652730},   {0.05, 7, 2.364624252},
                  {0.05, 18, 2.100922040}, {0.05, 120, 1.979930405}, {0.01, 5, 4.032142984},
                  {0.01, 1, 63.65674116}};
    for (const auto& point : points) {
        EXPECT_TRUE(Relative(TTwoSidedPoint(point.p, point.df), point.t, 1e-9)) << point.df;
        EXPECT_TRUE(Relative(TTwoSidedTail(point.t, point.df), point.p, 1e-8)) << point.df;
    }
    EXPECT_TRUE(std::isnan(TTwoSidedPoint(0, 3)));
    EXPECT_TRUE(std::isnan(TTwoSidedPoint(0.05, 0)));
}

TEST(Conventions, FiducialAndDeltaLimitsByEachRuleAgreeWithTheirFormulas) {
    for (const Line& line : kLines) {
        for (const FitChoice& base : kFits) {
            for (ApplyHeterogeneity rule : kRules) {
                FitChoice choice = base;
                choice.heterogeneity = rule;
                SCOPED_TRACE(std::string(line.name) + ", " + ResponseModelKey(choice.model) + " " +
                             FitMethodKey(choice.method) + ", " + RuleName(rule));
                const ModelFit fit = FitOrFail(*line.rows, choice);
                const int df = fit.line.degreesOfFreedom;
                const HandRule hand = ByHand(rule, fit.chiSquare, df, TabledChiSquare(df), line);
                EXPECT_DOUBLE_EQ(fit.line.heterogeneityFactor, hand.h);
                EXPECT_TRUE(Relative(fit.line.tValue, hand.t, 1e-12));
                const Real a = fit.InterceptA();
                const Real b = fit.SlopeB();
                const Real vaa = Real(fit.interceptStdError) * fit.interceptStdError;
                const Real vbb = Real(fit.slopeStdError) * fit.slopeStdError;
                const Real vab = fit.interceptSlopeCovariance;
                const double g = hand.t * hand.t * hand.h * vbb / (b * b);
                EXPECT_TRUE(Relative(fit.line.gValue, g, 1e-9));
                for (double percent : {10.0, 50.0, 90.0, 99.0}) {
                    SCOPED_TRACE(percent);
                    const LethalDoseAtLevel fiducial =
                        FitLethalDoseAt(fit, percent, LimitsMethod::Fiducial);
                    const LethalDoseAtLevel delta = FitLethalDoseAt(fit, percent, LimitsMethod::Delta);
                    const Real y = fiducial.probit;
                    const Real x = (y - a) / b;
                    EXPECT_TRUE(Relative(fiducial.dose, std::pow(10.0L, x), 1e-10));
                    EXPECT_EQ(delta.dose, fiducial.dose);
                    // Fieller: the roots of the quadratic, while g is below 1.
                    EXPECT_EQ(fiducial.limitsExist, g < 1);
                    if (g < 1) {
                        const model_check::Fieller roots =
                            model_check::FiellerLimits(a, b, vaa, vab, vbb, hand.h, hand.t, y);
                        EXPECT_TRUE(Relative(fiducial.lower, roots.lower, 1e-9));
                        EXPECT_TRUE(Relative(fiducial.upper, roots.upper, 1e-9));
                    }
                    // The delta method: x -/+ t sqrt(h var(a + b x)) / |b|, for any g.
                    const Real spread =
                        hand.t * std::sqrt(hand.h * (vaa + 2 * x * vab + x * x * vbb)) / std::fabs(b);
                    EXPECT_TRUE(delta.limitsExist);
                    EXPECT_TRUE(Relative(delta.lower, std::pow(10.0L, x - spread), 1e-9));
                    EXPECT_TRUE(Relative(delta.upper, std::pow(10.0L, x + spread), 1e-9));
                    EXPECT_LT(delta.lower, delta.upper);
                }
            }
        }
    }
}

TEST(Conventions, TheTextbooksRuleWidensTheLimitsOfALineThatFitsWell) {
    // The fumigation test worked as the standard textbook works a line whose
    // chi-square (10.15 on 9 df) is not significant but exceeds its df:
    // h = chi-square / 9, t = 2.262 on 9 df, and Fieller's limits of LD50 and
    // LD90 from the quadratic (y - a - b x)^2 = t^2 h var(a + b x). The
    // program's own rule leaves h = 1 and t = 1.96 and gives narrower limits.
    const ModelFit always = FitOrFail(kFumigant, {.heterogeneity = ApplyHeterogeneity::Always});
    const ModelFit run = FitOrFail(kFumigant);
    ASSERT_EQ(always.line.degreesOfFreedom, 9);
    const Real h = always.chiSquare / 9;
    const Real t = 2.262157162798206;
    EXPECT_GT(h, 1.12);
    const Real a = always.InterceptA();
    const Real b = always.SlopeB();
    const Real vaa = Real(always.interceptStdError) * always.interceptStdError;
    const Real vbb = Real(always.slopeStdError) * always.slopeStdError;
    for (const auto& [percent, probit] : {std::pair{50.0, 5.0L}, std::pair{90.0, 6.2816L}}) {
        SCOPED_TRACE(percent);
        const model_check::Fieller hand =
            model_check::FiellerLimits(a, b, vaa, always.interceptSlopeCovariance, vbb, h, t, probit);
        const LethalDoseAtLevel level = FitLethalDoseAt(always, percent);
        EXPECT_TRUE(Relative(level.lower, hand.lower, 1e-9));
        EXPECT_TRUE(Relative(level.upper, hand.upper, 1e-9));
        const LethalDoseAtLevel narrower = FitLethalDoseAt(run, percent);
        EXPECT_EQ(narrower.dose, level.dose);
        EXPECT_GT(narrower.lower, level.lower);
        EXPECT_LT(narrower.upper, level.upper);
    }
    // The line, its chi-square and LD50 are the Run's; only h, t, g and the limits change.
    EXPECT_EQ(always.InterceptA(), run.InterceptA());
    EXPECT_EQ(always.chiSquare, run.chiSquare);
    EXPECT_GT(always.line.gValue, run.line.gValue);
}

namespace {

// An independent profile-likelihood search: ln L written out from its
// definition, maximised over the lines through (x, y) by the simplex, and
// the crossing of 2 (l_max - l(x)) = h t^2 found on a grid from the
// estimate outward and then by bisection.
class ProfileSearch {
public:
    ProfileSearch(const std::vector<DoseRow>& rows, const ModelFit& fit, Real y, Real critical)
        : rows_(model_check::RowsOf(rows)),
          model_(CheckModel(fit.choice.model)),
          estimated_(fit.NaturalMortalityEstimated()),
          fixedC_(rows[0].deadCount / rows[0].sampleSize),
          y_(y),
          critical_(critical) {
        model_check::Point full = {fit.InterceptA(), fit.SlopeB()};
        if (estimated_) full.push_back(fit.naturalMortality);
        const model_check::Function f = [&](const model_check::Point& theta) {
            return model_check::LogLikelihood(rows_, model_, theta, fixedC_);
        };
        model_check::NelderMead(f, full);
        maximum_ = f(full);
        estimate_ = (y - full[0]) / full[1];
        inner_ = {full[1]};
        if (estimated_) inner_.push_back(full[2]);
    }

    Real Estimate() const { return estimate_; }

    // The limit on one side, or NaN when the drop stays below the critical
    // value within `reach` of the estimate; the grid's steps from the
    // estimate grow by half each time.
    Real Limit(int side, Real step, Real reach) {
        model_check::Point start = inner_;
        Real inside = estimate_;
        Real outside = NAN;
        for (Real x = estimate_ + side * step; std::fabs(x - estimate_) <= reach;
             x += side * (step *= 1.5L)) {
            if (Excess(x, start) > 0) {
                outside = x;
                break;
            }
            inside = x;
        }
        if (std::isnan(outside)) return NAN;
        for (int i = 0; i < 48; ++i) {
            const Real middle = (inside + outside) / 2;
            (Excess(middle, start) > 0 ? outside : inside) = middle;
        }
        return (inside + outside) / 2;
    }

private:
    Real Excess(Real x, model_check::Point& start) const {
        const model_check::Function through = [&](const model_check::Point& p) {
            model_check::Point theta = {y_ - p[0] * x, p[0]};
            if (estimated_) theta.push_back(p[1]);
            return model_check::LogLikelihood(rows_, model_, theta, fixedC_);
        };
        model_check::NelderMead(through, start);
        return 2 * (maximum_ - through(start)) - critical_;
    }

    model_check::Rows rows_;
    model_check::Model model_;
    bool estimated_;
    Real fixedC_;
    Real y_;
    Real critical_;
    Real maximum_ = 0;
    Real estimate_ = 0;
    model_check::Point inner_;
};

}  // namespace

TEST(Conventions, ProfileLikelihoodLimitsAgreeWithASearchOfTheLikelihood) {
    const struct {
        const char* name;
        const std::vector<DoseRow>* rows;
        FitChoice choice;
        double h;  // by hand: chi-square / df where the rule applies it, read back below
        double t;
    } cases[] = {
        {"the example, probit",
         &kExampleRows,
         {.model = ResponseModel::Probit, .method = FitMethod::MaximumLikelihood},
         1,
         1.959964},
        {"heterogeneous, probit, always",
         &kHeterogeneous,
         {.model = ResponseModel::Probit,
          .method = FitMethod::MaximumLikelihood,
          .heterogeneity = ApplyHeterogeneity::Always},
         0,
         2.776445105197793},
        {"heterogeneous, probit, never",
         &kHeterogeneous,
         {.model = ResponseModel::Probit,
          .method = FitMethod::MaximumLikelihood,
          .heterogeneity = ApplyHeterogeneity::Never},
         1,
         1.959964},
        {"falling, logit",
         &kFalling,
         {.model = ResponseModel::Logit, .method = FitMethod::MaximumLikelihood},
         1,
         1.959964},
        {"natural mortality estimated, cloglog",
         &kHeterogeneousWithControlDeaths,
         {.model = ResponseModel::ComplementaryLogLog,
          .method = FitMethod::MaximumLikelihood,
          .natural = NaturalMortality::Estimated,
          .heterogeneity = ApplyHeterogeneity::Never},
         1,
         1.959964},
    };
    for (const auto& c : cases) {
        FitChoice choice = c.choice;
        choice.limits = LimitsMethod::Profile;
        const ModelFit fit = FitOrFail(*c.rows, choice);
        // h is chi-square / df where applied: the fit's own chi-square.
        const double h = c.h > 0 ? c.h : fit.chiSquare / fit.line.degreesOfFreedom;
        EXPECT_DOUBLE_EQ(fit.line.heterogeneityFactor, h) << c.name;
        for (double percent : {50.0, 99.0}) {
            SCOPED_TRACE(std::string(c.name) + ", level " + std::to_string(percent));
            const LethalDoseAtLevel level = FitLethalDoseAt(fit, percent);
            ASSERT_EQ(level.method, LimitsMethod::Profile);
            ASSERT_TRUE(level.limitsExist);
            ProfileSearch search(*c.rows, fit, level.probit, Real(h) * c.t * c.t);
            const Real lower = search.Limit(-1, 0.01L, 20);
            const Real upper = search.Limit(+1, 0.01L, 20);
            EXPECT_TRUE(Relative(level.dose, std::pow(10.0L, search.Estimate()), 1e-7));
            EXPECT_TRUE(Relative(level.lower, std::pow(10.0L, lower), 1e-6));
            EXPECT_TRUE(Relative(level.upper, std::pow(10.0L, upper), 1e-6));
        }
    }
}

TEST(Conventions, AProfileThatNeverFallsFarEnoughHasNoLimitOnThatSide) {
    // A shallow line whose slope is barely known: twice the drop of ln L from
    // the maximum to the best flat line (slope 0) is below 3.84, so the lines
    // through any far log dose fit nearly as well, and a side of every
    // interval runs to infinity.
    const std::vector<DoseRow> flat = {{0, 50, 0}, {1, 50, 20}, {2, 50, 21}, {4, 50, 25}};
    const ModelFit fit =
        FitOrFail(flat, {.method = FitMethod::MaximumLikelihood, .limits = LimitsMethod::Profile});
    const model_check::Rows rows = model_check::RowsOf(flat);
    // The best flat line: P = the pooled mortality at every dose.
    const Real pooled = Real(20 + 21 + 25) / 150;
    const Real flatLine =
        model_check::LogLikelihood(rows, model_check::Model::Normal,
                                   {model_check::LineValue(model_check::Model::Normal, pooled), 0}, 0);
    ASSERT_LT(2 * (Real(fit.maximumLogLikelihood) - flatLine), 3.8415L);
    const LethalDoseAtLevel level = FitLethalDoseAt(fit, 90);
    EXPECT_TRUE(level.limitsExist);
    EXPECT_TRUE(IsUnavailable(level.upper));
    // The classic fit has no likelihood maximum to profile: the choice is refused.
    EXPECT_EQ(FitChoiceProblem({.limits = LimitsMethod::Profile}).stop,
              FitStop::ProfileLimitsNeedMaximumLikelihood);
    EXPECT_FALSE(FitLethalDoseAt(FitOrFail(flat), 50, LimitsMethod::Profile).limitsExist);
}

TEST(Conventions, RatiosAndTestsFollowTheRuleOfTheirLines) {
    // The heterogeneous line against the example: the ratio's limits widen by
    // t of 4 df whenever the rule applies h to the heterogeneous line, and the
    // likelihood-ratio tests take their F form exactly then.
    const std::vector<Dataset> datasets = {DatasetOfRows(kExampleRows), DatasetOfRows(kHeterogeneous),
                                           DatasetOfRows(kFumigant)};
    for (ApplyHeterogeneity rule : kRules) {
        SCOPED_TRACE(RuleName(rule));
        const FitChoice choice = {.heterogeneity = rule};
        const ModelFit example = FitOrFail(kExampleRows, choice);
        const ModelFit heterogeneous = FitOrFail(kHeterogeneous, choice);
        const LethalDoseRatio ratio = CompareLethalDoses(example.line, heterogeneous.line, 5);
        const double c = rule == ApplyHeterogeneity::Never    ? 1.959964
                         : rule == ApplyHeterogeneity::Always ? 2.776445105197793
                                                              : 2.78;
        const double h = rule == ApplyHeterogeneity::Never ? 1 : heterogeneous.chiSquare / 4;
        const auto variance = [](const ModelFit& fit, double hFactor) {
            const double x = (5 - fit.InterceptA()) / fit.SlopeB();
            const double vaa = fit.interceptStdError * fit.interceptStdError;
            const double vbb = fit.slopeStdError * fit.slopeStdError;
            return hFactor * (vaa + 2 * x * fit.interceptSlopeCovariance + x * x * vbb) /
                   (fit.SlopeB() * fit.SlopeB());
        };
        const double spread = c * std::sqrt(variance(example, 1) + variance(heterogeneous, h));
        EXPECT_TRUE(Relative(ratio.lower, std::pow(10.0, ratio.logRatio - spread), 1e-10));
        EXPECT_TRUE(Relative(ratio.upper, std::pow(10.0, ratio.logRatio + spread), 1e-10));

        const StrainTests tests = TestStrains(datasets, 0, choice);
        ASSERT_TRUE(tests.Available());
        EXPECT_EQ(tests.equality.scaledByHeterogeneity, rule != ApplyHeterogeneity::Never);
        // Under "always" the fumigation test's chi-square / df above 1 counts too.
        const int factorLines = rule == ApplyHeterogeneity::Never             ? 0
                                : rule == ApplyHeterogeneity::WhenSignificant ? 1
                                                                              : 2;
        int applied = 0;
        for (const ModelFit& fit : tests.fits) applied += fit.line.Heterogeneous() ? 1 : 0;
        EXPECT_EQ(applied, factorLines);
    }
}
