#include "core/strain_set.h"

#include <cmath>

#include <gtest/gtest.h>

#include "core/lethal_dose_table.h"
#include "core/lethal_levels.h"
#include "core/strain_table.h"
#include "output/analysed_file.h"
#include "output/status_text.h"
#include "tests/test_support.h"

namespace {

Strain ExampleStrain(const char* name) {
    const AnalysedFile file = AnalyseDataFile(std::string(PROBIT_EXAMPLES_DIR) + "/" + name);
    EXPECT_TRUE(file.Ok()) << file.problem;
    return {DefaultStrainLabel(file.dataset.description, file.path), file.dataset};
}

Strain Labelled(const std::string& label) {
    Strain strain = ExampleStrain("example.txt");
    strain.label = label;
    return strain;
}

std::vector<std::string> Labels(const StrainSet& set) {
    std::vector<std::string> labels;
    for (const Strain& strain : set.Strains()) labels.push_back(strain.label);
    return labels;
}

const std::vector<DoseRow> kFalling = {{0, 50, 0}, {1, 50, 40}, {2, 50, 30}, {4, 50, 20}, {8, 50, 10}};
// Heterogeneous: h and t widen the limits.
const std::vector<DoseRow> kScattered = {{0, 100, 0},   {5, 100, 8},   {10, 100, 40},
                                         {20, 100, 45}, {40, 100, 88}, {80, 100, 95}};
// g far above 1: no limits.
const std::vector<DoseRow> kFlat = {{0, 50, 0}, {1, 50, 20}, {2, 50, 21}, {4, 50, 25}};

}  // namespace

// Levels from 0.01 to 99.99 with at most two decimals, so that each level's
// name is the level itself; anything else is refused, naming the entry as
// every message quotes a value (escaped, and cut when long).
TEST(LethalLevels, ReadsPercentagesSeparatedByCommasOrSpaces) {
    const struct {
        const char* text;
        std::vector<double> percents;
        const char* names;
    } good[] = {
        {"50, 90", {50, 90}, "LD50 LD90"},
        {"25 50  95", {25, 50, 95}, "LD25 LD50 LD95"},
        {"25,50,95", {25, 50, 95}, "LD25 LD50 LD95"},
        {" 99.9,\t0.5 ", {99.9, 0.5}, "LD99.9 LD0.5"},    // the order typed
        {"50, 50, 90", {50, 90}, "LD50 LD90"},            // a repeat once
        {"0.01 99.99", {0.01, 99.99}, "LD0.01 LD99.99"},  // the ends
        {"50.0 .5 7.", {50, 0.5, 7}, "LD50 LD0.5 LD7"},
    };
    for (const auto& c : good) {
        const LethalLevels levels = ParseLethalLevels(c.text);
        EXPECT_TRUE(levels.Ok()) << c.text << ": " << LethalLevelsProblemText(levels);
        EXPECT_EQ(levels.percents, c.percents) << c.text;
        std::string names;
        for (double percent : levels.percents)
            names += (names.empty() ? "" : " ") + LethalLevelName(percent);
        EXPECT_EQ(names, c.names);
    }

    // Each message names the entry at fault.
    const std::string notALevel =
        " is not a mortality level this program reports: a level is a percentage from 0.01 to 99.99 "
        "with at most two decimals (for example 99.9 or 0.5).";
    const struct {
        const char* text;
        std::string problem;
    } bad[] = {
        {"", "No LD level was given."},
        {" , ", "No LD level was given."},
        {"50, abc", "LD level 'abc' is not a number."},
        {"50; 90", "LD level '50;' is not a number."},
        {"0", "LD level '0'" + notALevel},
        {"25, 100", "LD level '100'" + notALevel},
        {"-5", "LD level '-5'" + notALevel},
        {"+5", "LD level '+5'" + notALevel},
        {"1e400", "LD level '1e400'" + notALevel},
        {"1e-300", "LD level '1e-300'" + notALevel},  // was named LD1E-300
        {"5e1", "LD level '5e1'" + notALevel},
        {"99.99999999999999", "LD level '99.99999999999999'" + notALevel},  // was named LD100
        {"99.999", "LD level '99.999'" + notALevel},
        {"0.001", "LD level '0.001'" + notALevel},
        {"99.996825", "LD level '99.996825'" + notALevel},
        // A control character reaches no terminal raw.
        {"\x1b[31m", "LD level '\\x1b[31m' is not a number."},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        const LethalLevels levels = ParseLethalLevels(c.text);
        EXPECT_FALSE(levels.Ok());
        EXPECT_TRUE(levels.percents.empty());
        EXPECT_EQ(LethalLevelsProblemText(levels).substr(0, c.problem.size()), c.problem);
    }

    std::string many;
    for (int i = 1; i <= kMaxLethalLevels + 1; ++i) many += std::to_string(i) + " ";
    EXPECT_NE(LethalLevelsProblemText(ParseLethalLevels(many)).find("At most 20"), std::string::npos);
    EXPECT_EQ(LethalLevelsProblemText(ParseLethalLevels(std::string(200, '7')))
                  .find("'" + std::string(57, '7') + "...'"),
              std::string("LD level ").size());

    EXPECT_EQ(LethalLevelsText({25, 50, 99.9}), "25, 50, 99.9");
    EXPECT_EQ(LethalLevelName(99.9), "LD99.9");
}

TEST(StrainSet, KeepsItsReferenceAndLevelsThroughChanges) {
    StrainSet set;
    EXPECT_EQ(set.ReferenceIndex(), -1);
    EXPECT_EQ(set.Levels(), (std::vector<double>{50, 90}));
    for (const char* label : {"A", "B", "C", "D"})
        EXPECT_EQ(set.Add(Labelled(label)), StrainRefusal::None);
    EXPECT_EQ(set.ReferenceIndex(), 0);  // the first added

    set.SetReference(2);
    set.Remove(0);  // before the reference: it moves down with its dataset
    EXPECT_EQ(Labels(set), (std::vector<std::string>{"B", "C", "D"}));
    EXPECT_EQ(set.ReferenceIndex(), 1);
    set.Remove(2);  // after it
    EXPECT_EQ(set.ReferenceIndex(), 1);
    set.Remove(1);  // the reference itself: the first remaining takes its place
    EXPECT_EQ(Labels(set), (std::vector<std::string>{"B"}));
    EXPECT_EQ(set.ReferenceIndex(), 0);
    set.SetReference(5);
    set.Remove(-1);
    EXPECT_EQ(set.ReferenceIndex(), 0);
    set.Remove(0);
    EXPECT_EQ(set.ReferenceIndex(), -1);

    set.SetLabel(0, "ignored");  // no dataset: nothing happens
    EXPECT_TRUE(set.SetLevels("25 95").Ok());
    EXPECT_EQ(set.Levels(), (std::vector<double>{25, 95}));
    EXPECT_FALSE(set.SetLevels("25, x").Ok());
    EXPECT_EQ(set.Levels(), (std::vector<double>{25, 95}));  // the last good levels stay
}

// Inserting and moving carry the reference with its dataset, wherever the
// change happens relative to it.
TEST(StrainSet, InsertAndMoveKeepTheReferenceOnItsDataset) {
    const struct {
        const char* what;
        int reference;
        void (*change)(StrainSet&);
        std::vector<std::string> labels;
        int newReference;
    } cases[] = {
        {"insert before", 1, [](StrainSet& s) { s.Insert(0, Labelled("X")); }, {"X", "A", "B", "C"}, 2},
        {"insert at", 1, [](StrainSet& s) { s.Insert(1, Labelled("X")); }, {"A", "X", "B", "C"}, 2},
        {"insert after", 1, [](StrainSet& s) { s.Insert(3, Labelled("X")); }, {"A", "B", "C", "X"}, 1},
        {"insert past the end",
         1,
         [](StrainSet& s) { s.Insert(9, Labelled("X")); },
         {"A", "B", "C", "X"},
         1},
        {"move the reference down", 0, [](StrainSet& s) { s.Move(0, 2); }, {"B", "C", "A"}, 2},
        {"move over the reference up", 1, [](StrainSet& s) { s.Move(2, 0); }, {"C", "A", "B"}, 2},
        {"move over the reference down", 1, [](StrainSet& s) { s.Move(0, 2); }, {"B", "C", "A"}, 0},
        {"move beside it", 2, [](StrainSet& s) { s.Move(0, 1); }, {"B", "A", "C"}, 2},
        {"move out of range", 1, [](StrainSet& s) { s.Move(0, 3); }, {"A", "B", "C"}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StrainSet set;
        for (const char* label : {"A", "B", "C"})
            ASSERT_EQ(set.Add(Labelled(label)), StrainRefusal::None);
        set.SetReference(c.reference);
        c.change(set);
        EXPECT_EQ(Labels(set), c.labels);
        EXPECT_EQ(set.ReferenceIndex(), c.newReference);
    }
    // The first dataset of an empty set is the reference, wherever it was put.
    StrainSet empty;
    EXPECT_EQ(empty.Insert(3, Labelled("A")), StrainRefusal::None);
    EXPECT_EQ(empty.ReferenceIndex(), 0);
}

TEST(StrainSet, RefusesDatasetsWithoutARunAndBeyondTwenty) {
    StrainSet set;
    Strain notRun{"Not run", Dataset()};
    EXPECT_EQ(set.Add(notRun), StrainRefusal::NotADataset);
    EXPECT_EQ(StrainRefusalText(StrainRefusal::NotADataset, notRun.label),
              "Not run has no completed Run, so it cannot be compared.");
    for (int i = 0; i < kMaxStrains; ++i)
        ASSERT_EQ(set.Add(Labelled("S" + std::to_string(i))), StrainRefusal::None);
    EXPECT_EQ(set.Add(Labelled("One too many")), StrainRefusal::SetFull);
    const std::string refused = StrainRefusalText(StrainRefusal::SetFull, "One too many");
    EXPECT_NE(refused.find("At most 20"), std::string::npos);
    EXPECT_NE(refused.find("One too many"), std::string::npos);
    EXPECT_EQ(set.Size(), kMaxStrains);

    EXPECT_EQ(DefaultStrainLabel("Field 2024", "/data/field.txt"), "Field 2024");
    EXPECT_EQ(DefaultStrainLabel("", "/data/field.txt"), "field.txt");
    EXPECT_EQ(DefaultStrainLabel("", ""), "Typed data");
}

// The table shows each dataset's own Run exactly; at a level of the Run's
// lethal-dose table its own row.
TEST(StrainTable, DatasetValuesAreTheRunsOwn) {
    StrainSet set;
    for (const char* name : {"example.txt", "resistant.txt", "field.txt"}) {
        ASSERT_EQ(set.Add(ExampleStrain(name)), StrainRefusal::None);
    }
    ASSERT_TRUE(set.SetLevels("50, 90, 35").Ok());
    const std::vector<StrainRow> table = MakeStrainTable(set);
    ASSERT_EQ(table.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The Run as the main window's session holds it, and its lethal-dose table.
        const ModelFit s = RunOrFail(RowsOf(set.Strains()[i].dataset));
        const LethalDoseRow tableLD50 = LethalDoseTableRow(s, LethalDoseTableRowOf(50));
        const LethalDoseRow tableLD90 = LethalDoseTableRow(s, LethalDoseTableRowOf(90));
        const StrainRow& row = table[i];
        EXPECT_EQ(row.reference, i == 0);
        EXPECT_EQ(row.label, set.Strains()[i].label);
        EXPECT_EQ(row.dosesUsed, static_cast<int>(s.rows.size()));
        EXPECT_EQ(row.interceptA, s.InterceptA());
        EXPECT_EQ(row.slopeB, s.SlopeB());
        EXPECT_EQ(row.slopeStdError, s.slopeStdError);
        EXPECT_EQ(row.chiSquare, s.chiSquare);
        EXPECT_EQ(row.df, s.line.degreesOfFreedom);
        EXPECT_EQ(row.g, s.line.gValue);
        ASSERT_EQ(row.levels.size(), 3u);
        const LethalDoseAtLevel& ld50 = row.levels[0].lethalDose;
        EXPECT_TRUE(ld50.fromRunTable);
        EXPECT_EQ(ld50.dose, tableLD50.dose);
        EXPECT_EQ(ld50.lower, tableLD50.doseLower);
        EXPECT_EQ(ld50.upper, tableLD50.doseUpper);
        const LethalDoseAtLevel& ld90 = row.levels[1].lethalDose;
        EXPECT_EQ(ld90.dose, tableLD90.dose);
        EXPECT_EQ(ld90.upper, tableLD90.doseUpper);
        EXPECT_FALSE(row.levels[2].lethalDose.fromRunTable);  // 35 % is not in the table
        EXPECT_EQ(row.levels[0].ratio.has_value(), i != 0);
    }
    EXPECT_EQ(table[0].label, "Toxicity test of the built-in example: mortality of insects by dose");

    set.SetReference(2);
    const std::vector<StrainRow> moved = MakeStrainTable(set);
    EXPECT_TRUE(moved[2].reference);
    EXPECT_FALSE(moved[2].levels[0].ratio.has_value());
    EXPECT_TRUE(moved[0].levels[0].ratio.has_value());
}

// RR25 and RR95 of the resistant and field strains against the example,
// evaluated by hand in 30-digit arithmetic from each Run's a, b, Snw, Snwx and
// Sxx at the exact probits 5 -/+ 0.6744897501960817 and 5 + 1.6448536269514727
// (not the table's 4.3255 and 6.6449), with c = 1.959964.
TEST(StrainTable, RatiosAtTheExactProbitOfTheLevel) {
    StrainSet set;
    for (const char* name : {"example.txt", "resistant.txt", "field.txt"}) {
        ASSERT_EQ(set.Add(ExampleStrain(name)), StrainRefusal::None);
    }
    ASSERT_TRUE(set.SetLevels("25, 95").Ok());
    const std::vector<StrainRow> table = MakeStrainTable(set);
    const struct {
        int row, level;
        double ratio, lower, upper;
    } cases[] = {
        {1, 0, 4.5771102942050169, 3.6973048038988691, 5.6662730709206013},
        {1, 1, 6.0308651359637796, 4.361461748753347, 8.3392533016206258},
        {2, 0, 3.5161253663753506, 2.4792856621002616, 4.9865724555495904},
        {2, 1, 23.242184293769679, 13.732954676059699, 39.335972737699993},
    };
    for (const auto& c : cases) {
        const LethalDoseRatio& rr = *table[c.row].levels[c.level].ratio;
        EXPECT_TRUE(CloseTo(rr.ratio, c.ratio, 13)) << c.row << "," << c.level;
        EXPECT_TRUE(CloseTo(rr.lower, c.lower, 13));
        EXPECT_TRUE(CloseTo(rr.upper, c.upper, 13));
        EXPECT_TRUE(rr.SignificantlyDifferent());
    }
}

// At the table's own probits the formulas for any level give the Run's
// table; the limits solve Fieller's equation
//   (probit - a - b x)^2 = t^2 h (1/Snw + (x - x-bar)^2 / Sxx)
// and come smaller first also for a falling line.
TEST(StrainTable, LethalDoseAtAnyProbitFollowsTheRun) {
    for (const auto& rows : {kExampleRows, kScattered}) {
        const ModelFit run = RunOrFail(rows);
        const ModelFit fit = FitOrFail(rows);
        for (int u = 0; u < static_cast<int>(kLethalDoseTable.size()); ++u) {
            const LethalDoseRow s = LethalDoseTableRow(run, u);
            const LethalDoseAtLevel level = LethalDoseAtLineValue(fit.line, s.probit);
            EXPECT_DOUBLE_EQ(level.logDose, s.logDose);
            EXPECT_DOUBLE_EQ(level.dose, s.dose);
            EXPECT_DOUBLE_EQ(level.lower, s.doseLower) << u;
            EXPECT_DOUBLE_EQ(level.upper, s.doseUpper) << u;
        }
    }
    for (const auto& rows : {kScattered, kFalling}) {
        const ModelFit fit = FitOrFail(rows);
        const LineEstimate& s = fit.line;
        ASSERT_LT(s.gValue, 1);
        const double xBar = s.snwx / s.snw;
        for (double percent : {2.5, 35.0, 97.5}) {
            const LethalDoseAtLevel level = FitLethalDoseAt(fit, percent);
            EXPECT_FALSE(level.fromRunTable);
            EXPECT_LT(level.lower, level.upper) << percent;
            for (double limit : {level.lower, level.upper}) {
                const double x = std::log10(limit);
                const double left = std::pow(level.probit - s.interceptA - s.slopeB * x, 2);
                const double right = s.tValue * s.tValue * s.heterogeneityFactor *
                                     (1 / s.snw + (x - xBar) * (x - xBar) / s.sxx);
                EXPECT_TRUE(CloseTo(left, right, 9)) << percent;
            }
        }
    }
    const LethalDoseAtLevel flat = FitLethalDoseAt(FitOrFail(kFlat), 35);
    EXPECT_TRUE(std::isfinite(flat.dose));
    EXPECT_FALSE(flat.LimitsAvailable());
}

// With a chosen model and fit every dataset's line is that fit of its Run:
// the table shows it, its lethal doses and its ratios at the exact value of
// the level on the model's scale. A dataset that cannot be fitted so says why
// and has no ratios; nor do the others when it is the reference.
TEST(StrainTable, ChosenModelAndFitApplyToEveryDataset) {
    StrainSet set;
    for (const char* name : {"resistant.txt", "field.txt", "example.txt"}) {
        ASSERT_EQ(set.Add(ExampleStrain(name)), StrainRefusal::None);
    }
    EXPECT_TRUE(set.Choice().IsRunLine());
    const FitChoice choice = {ResponseModel::Logit, FitMethod::MaximumLikelihood,
                              NaturalMortality::Estimated};
    EXPECT_FALSE(
        set.SetFitChoice({ResponseModel::Logit, FitMethod::Classic, NaturalMortality::Estimated}).Ok());
    EXPECT_TRUE(set.Choice().IsRunLine());
    ASSERT_TRUE(set.SetFitChoice(choice).Ok());
    EXPECT_EQ(set.Choice(), choice);
    ASSERT_TRUE(set.SetLevels("50, 90").Ok());

    const std::vector<StrainRow> table = MakeStrainTable(set);
    ASSERT_EQ(table.size(), 3u);
    const ModelFit reference = FitModel(set.Strains()[0].dataset, choice);
    const ModelFit field = FitModel(set.Strains()[1].dataset, choice);
    ASSERT_TRUE(reference.Fitted() && field.Fitted());
    const StrainRow& row = table[1];
    EXPECT_EQ(row.choice, choice);
    EXPECT_EQ(FitStatusText(row.status), "");
    EXPECT_EQ(row.dosesUsed, 7);  // every treated row
    EXPECT_EQ(row.interceptA, field.InterceptA());
    EXPECT_EQ(row.slopeB, field.SlopeB());
    EXPECT_EQ(row.slopeStdError, field.slopeStdError);
    EXPECT_EQ(row.chiSquare, field.chiSquare);
    EXPECT_EQ(row.naturalMortality, field.naturalMortality);
    EXPECT_EQ(row.naturalMortalityStdError, field.naturalMortalityStdError);
    EXPECT_EQ(row.g, field.line.gValue);
    ASSERT_EQ(row.levels.size(), 2u);
    EXPECT_EQ(row.levels[1].lethalDose.dose, FitLethalDoseAt(field, 90).dose);
    EXPECT_FALSE(row.levels[1].lethalDose.fromRunTable);
    const LethalDoseRatio& rr90 = *row.levels[1].ratio;
    EXPECT_EQ(rr90.probit, std::log(9.0));
    EXPECT_DOUBLE_EQ(rr90.ratio, FitLethalDoseAt(field, 90).dose / FitLethalDoseAt(reference, 90).dose);

    // The example's control and lowest doses show no natural deaths.
    EXPECT_NE(FitStatusText(table[2].status).find("boundary 0"), std::string::npos)
        << FitStatusText(table[2].status);
    EXPECT_TRUE(table[2].levels.empty());
    set.SetReference(2);
    for (const StrainRow& other : MakeStrainTable(set)) {
        for (const StrainLevelResult& level : other.levels) EXPECT_FALSE(level.ratio.has_value());
    }
}

// A dataset tested after a synergist against the same population without
// it: SR = LD(without) / LD(with) at each level, with the limits of the
// ratio test, log10 SR -/+ 1.959964 sqrt(var x(without) + var x(with)),
// var x = (V_aa + 2 x V_ab + x^2 V_bb) / b^2 from each line's own covariance.
TEST(StrainTable, SynergismRatiosOfADatasetTestedWithASynergist) {
    StrainSet set;
    for (const char* name : {"example.txt", "resistant.txt", "resistant-pbo.txt"}) {
        ASSERT_EQ(set.Add(ExampleStrain(name)), StrainRefusal::None);
    }
    EXPECT_FALSE(set.AnySynergist());
    set.SetWithoutSynergist(2, 1);
    ASSERT_EQ(set.WithoutSynergist(2), 1);
    ASSERT_TRUE(set.SetLevels("50, 90").Ok());
    const std::vector<StrainRow> table = MakeStrainTable(set);
    EXPECT_EQ(table[2].withoutSynergist, 1);
    EXPECT_EQ(table[2].withoutSynergistLabel, set.Strains()[1].label);
    const ModelFit with = FitModel(set.Strains()[2].dataset);
    const ModelFit without = FitModel(set.Strains()[1].dataset);
    const auto logDoseAndVariance = [](const ModelFit& fit, double y) {
        const double x = (y - fit.InterceptA()) / fit.SlopeB();
        const double v =
            (fit.interceptStdError * fit.interceptStdError + 2 * x * fit.interceptSlopeCovariance +
             x * x * fit.slopeStdError * fit.slopeStdError) /
            (fit.SlopeB() * fit.SlopeB());
        return std::pair{x, v};
    };
    for (std::size_t level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        ASSERT_TRUE(table[2].levels[level].synergism.has_value());
        const LethalDoseRatio& sr = *table[2].levels[level].synergism;
        const double y = ExactProbit(level == 0 ? 0.5 : 0.9);
        const auto [xWith, vWith] = logDoseAndVariance(with, y);
        const auto [xWithout, vWithout] = logDoseAndVariance(without, y);
        const double spread = 1.959964 * std::sqrt(vWith + vWithout);
        EXPECT_TRUE(CloseTo(sr.ratio, std::pow(10.0, xWithout - xWith), 12));
        EXPECT_TRUE(CloseTo(sr.lower, std::pow(10.0, xWithout - xWith - spread), 12));
        EXPECT_TRUE(CloseTo(sr.upper, std::pow(10.0, xWithout - xWith + spread), 12));
        EXPECT_TRUE(sr.SignificantlyDifferent());
        EXPECT_GT(sr.ratio, 3);
        // Only the dataset with the synergist has one.
        EXPECT_FALSE(table[0].levels[level].synergism.has_value());
        EXPECT_FALSE(table[1].levels[level].synergism.has_value());
    }

    // The mark follows the datasets as they move, waits while the dataset
    // without the synergist is out of the comparison, and comes back with it.
    set.Move(2, 0);
    EXPECT_EQ(set.WithoutSynergist(0), 2);
    const Strain removed = set.Strains()[2];
    set.Remove(2);
    EXPECT_EQ(set.WithoutSynergist(0), -1);
    EXPECT_FALSE(set.AnySynergist());
    ASSERT_EQ(set.Insert(1, removed), StrainRefusal::None);
    EXPECT_EQ(set.WithoutSynergist(0), 1);
    // A dataset is not its own, and -1 clears the mark.
    set.SetWithoutSynergist(0, 0);
    EXPECT_EQ(set.WithoutSynergist(0), 1);
    set.SetWithoutSynergist(0, -1);
    EXPECT_FALSE(set.AnySynergist());
    // A dataset added anew is another: a new number, not linked.
    EXPECT_EQ(set.Add(ExampleStrain("field.txt")), StrainRefusal::None);
    EXPECT_NE(set.Strains()[3].id, removed.id);
}
