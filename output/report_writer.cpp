#include "output/report_writer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/lethal_dose_table.h"
#include "core/number_text.h"
#include "core/portable_math.h"
#include "core/probit_functions.h"
#include "output/line_builder.h"

namespace {

std::string Repeat(char c, std::size_t count) {
    return std::string(count, c);
}

// A dose or dose limit of Tables 2 and 5 rounded to the table's decimals, but
// never to so few that a non-zero value keeps less than two significant
// digits: 0.00074 is written .00074 (not .0007), an upper limit of 0.0034 in
// Table 5 .0034 (not 0). Values the table already writes with two or more
// significant digits are unchanged; an unavailable value stays unavailable.
double RoundDose(double value, int tableDecimals) {
    int decimals = tableDecimals;
    if (value != 0 && std::isfinite(value)) {
        const int twoDigits = 1 - static_cast<int>(std::floor(portable::log10(std::fabs(value))));
        decimals = std::max(decimals, twoDigits);
    }
    return ScaledRound(value, decimals);
}

// The tested dose of Table 2: whole numbers from 100000 up and between 10 and
// 1000, two decimals from 1000, three from 0.1, four below.
double TestedDoseForTable2(double d) {
    // The bounds are tested from the largest down, so each line needs only its lower bound.
    // 1234.567 gets two decimals, 45.6 none, 5 three and 0.05 four.
    if (d >= 100000) return RoundDose(d, 0);
    if (d >= 1000) return RoundDose(d, 2);
    if (d >= 10) return RoundDose(d, 0);
    if (d >= 0.1) return RoundDose(d, 3);
    return RoundDose(d, 4);
}

// Unlike the tested dose, a limit between 10 and 1000 keeps four decimals. A NaN limit fails both
// comparisons and reaches the last line, where RoundDose skips its log10 step.
double LowerLimitForTable2(double lower) {
    if (lower >= 100000) return RoundDose(lower, 0);
    if (lower >= 1000) return RoundDose(lower, 2);
    return RoundDose(lower, 4);
}

// From 1000000 up, infinity included, the limit is passed on unrounded. Below that 12.34567 gets
// three decimals and 1.234567 four; NaN again ends at the last line.
double UpperLimitForTable2(double upper) {
    if (upper >= 1000000) return upper;
    if (upper >= 100000) return RoundDose(upper, 0);
    if (upper >= 1000) return RoundDose(upper, 2);
    if (upper >= 10) return RoundDose(upper, 3);
    return RoundDose(upper, 4);
}

// The head of Tables 2 to 5: title, a rule of equals signs, two heading lines
// and a rule of minus signs, the rules indented by one blank.
void TableHead(LineBuilder& out, const char* title, std::size_t width, const char* heading1,
               const char* heading2) {
    // The headings are spaced by hand to stand over the rows, whose columns are set by the Stop
    // positions in each table. Moving a column means changing both, and the width too if the row
    // grows past the rules.
    out.Line(title);
    out.Line(" " + Repeat('=', width));
    out.Line(heading1);
    out.Line(heading2);
    out.Line(" " + Repeat('-', width));
}

void TableFoot(LineBuilder& out, std::size_t width) {
    out.Line(" " + Repeat('-', width));
}

// The lethal-dose table's row of a level it holds.
LethalDoseRow TableRowAt(const ModelFit& run, double percent) {
    return LethalDoseTableRow(run, LethalDoseTableRowOf(percent));
}

// The sums of the last pass as the report prints them: a sum that is not a
// finite number is unavailable.
ClassicSums PrintedSums(const ClassicSums& sums) {
    ClassicSums printed = sums;
    for (double* sum : {&printed.snw, &printed.snwx, &printed.snwy, &printed.snwxy, &printed.snwxx,
                        &printed.snwyy, &printed.sxx, &printed.sxy, &printed.syy}) {
        *sum = AvailableOrNot(*sum);
    }
    return printed;
}

void Table1(LineBuilder& out, const ModelFit& run) {
    out.Text("Table 1. Results of probit analysis ").EndLine();
    out.Line(Repeat('=', 106));
    out.Line(
        " Dose         Log    Sample  Number  Mortality  Corrected  Probit  Expected  Variance  95% "
        "fiducial limits");
    out.Line(
        "              dose    size    dead              mortality           probit     of y    "
        "-------------------");
    out.Line(
        " (d)          (x)     (n)     (r)       (M)        (M')       P       y        v(y)    (lower) "
        "    (upper)");
    out.Line(Repeat('-', 106));
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        const UsedRow& used = run.rows[i];
        const DoseLimits limits = UsedDoseLimits(run, i);
        out.Number(used.row.dose);
        out.Stop(12).Number(ScaledRound(used.logDose, 5));
        out.Stop(22).Number(used.row.sampleSize);
        out.Stop(30).Number(used.row.deadCount);
        out.Stop(39).Number(PercentFromFraction(used.row.deadCount / used.row.sampleSize, 2));
        out.Stop(49).Number(PercentFromFraction(used.correctedMortality, 2));
        out.Stop(60).Number(ScaledRound(used.empiricalValue, 3));
        out.Stop(69).Number(ScaledRound(limits.expected, 3));
        out.Stop(78).Number(ScaledRound(limits.variance, 4));
        out.Stop(90).Number(ScaledRound(limits.lower, 3));
        out.Stop(100).Number(ScaledRound(limits.upper, 3));
        out.EndLine();
    }
    out.Line(Repeat('-', 106));
}

// The control group, the line and its variances, LD50 and the
// variance-covariance matrix of a and b.
void LineLines(LineBuilder& out, const ModelFit& run, const ClassicSums& s) {
    const double varianceA = s.snwxx / (s.snw * s.sxx);
    const double covarianceAB = -(s.snwx / s.snw) / s.sxx;
    const double a = run.InterceptA();
    const double b = run.SlopeB();

    out.Text(" Sample size of control group (blank group): ").Number(run.control.sampleSize).EndLine();
    out.Text(" Number of death in control group: ")
        .Number(RoundToInt32(run.control.deadCount))
        .EndLine();
    out.Text(" Mortality in control group: ")
        .Number(PercentFromFraction(run.naturalMortality, 2))
        .EndLine();
    out.Line(" ");
    out.Text(" Regression line: y =").Number(a).Text("+").Number(b).Text("x").EndLine();
    out.Text(" 1/b =").Number(1 / b).EndLine();
    out.Line(" The true probit regression equation is:");
    out.Text(" y = 5 + (x -").Number(run.logLD50).Text(")/").Number(1 / b).EndLine();
    out.Text(" Variance of slope:").Number(run.slopeVariance).EndLine();
    out.Text(" Standard error of slope:").Number(run.slopeStdError).EndLine();
    out.Text(" log(LD50) =").Number(run.logLD50).EndLine();
    out.Text(" Variance of log(LD50):").Number(run.logLD50Variance).EndLine();
    out.Text(" Degree of freedom (df):").Number(run.line.degreesOfFreedom).EndLine();
    out.Text(" Chi-square value:").Number(run.chiSquare).EndLine();
    out.Line(" ");
    const LethalDoseRow ld50 = TableRowAt(run, 50);
    out.Text(" LD(50):").Number(ld50.dose).EndLine();
    out.Text(" Lower limit of 95% fiducial limits of LD(50):").Number(ld50.doseLower).EndLine();
    out.Text(" Upper limit of 95% fiducial limits of LD(50):").Number(ld50.doseUpper).EndLine();
    out.Line(" ");
    out.Line(" Variance-covariance matrix:");
    out.Stop(18).Text("V(a)").Stop(40).Text("V(b)").EndLine();
    out.Stop(5).Text("V(a)").Stop(10).Number(varianceA).Stop(35).Number(covarianceAB).EndLine();
    out.Stop(5).Text("V(b)").Stop(10).Number(covarianceAB).Stop(35).Number(run.slopeVariance).EndLine();
    out.Line(" ");
}

// LD90, the probit-9 dose and g, written only where their fiducial limits exist.
void FiducialLines(LineBuilder& out, const ModelFit& run) {
    if (!(run.line.gValue < 1)) return;
    const LethalDoseRow ld90 = TableRowAt(run, 90);
    out.Text(" LD(90):").Number(ld90.dose).EndLine();
    out.Text(" Lower limit of 95% fiducial limits of LD(90):").Number(ld90.doseLower).EndLine();
    out.Text(" Upper limit of 95% fiducial limits of LD(90):").Number(ld90.doseUpper).EndLine();
    out.EndLine();
    const LethalDoseRow probit9 = LethalDoseTableRow(run, static_cast<int>(kLethalDoseTable.size()) - 1);
    out.Line(" Probit = 9, mortality = 99.996825%");
    out.Text(" LD(Probit 9):").Number(probit9.dose).EndLine();
    out.Text(" Lower limit of 95% fiducial limits of LD(99.9968):").Number(probit9.doseLower).EndLine();
    out.Text(" Upper limit of 95% fiducial limits of LD(99.9968):").Number(probit9.doseUpper).EndLine();
    out.EndLine();
    out.Text(" The g value:").Number(run.line.gValue).EndLine();
}

// The sums of the last pass and what follows from them.
void SumsLines(LineBuilder& out, const ClassicSums& s) {
    const double varianceA = s.snwxx / (s.snw * s.sxx);
    const double covarianceAB = -(s.snwx / s.snw) / s.sxx;
    const double sxxFromSums = s.snwxx - s.snwx * s.snwx / s.snw;
    out.Text(" Snw = ").Number(s.snw).EndLine();
    out.Text(" V(y-bar) = 1/Snw = ").Number(1 / s.snw).EndLine();
    out.Text(" Snw(x-x_bar)^2 = Snwxx-(Snwx)^2/Snw = ").Number(sxxFromSums).EndLine();
    out.Text(" V(b) = 1/Snw(x-x_bar)^2 = ").Number(1 / sxxFromSums).EndLine();
    out.Text(" V(a) = ").Number(varianceA).EndLine();
    out.Text(" V(ab)=").Number(covarianceAB).EndLine();
    out.Text(" Snwx = ").Number(s.snwx).EndLine();
    out.Text(" Snwy = ").Number(s.snwy).EndLine();
    out.Text(" Snwxy = ").Number(s.snwxy).EndLine();
    out.Text(" Snwxx = ").Number(s.snwxx).EndLine();
    out.Text(" Snwyy = ").Number(s.snwyy).EndLine();
    out.Text(" Sxx = ").Number(s.sxx).EndLine();
    out.Text(" Sxy = ").Number(s.sxy).EndLine();
    out.Text(" Syy = ").Number(s.syy).EndLine();
    out.Text(" x-bar = Snwx/Snw = ").Number(s.snwx / s.snw).EndLine();
    out.Text(" y-bar = Snwy/Snw = ").Number(s.snwy / s.snw).EndLine();
    out.Text(" Snwxx/Snw = ").Number(s.snwxx / s.snw).EndLine();
    out.Text(" Snwyy/Snw = ").Number(s.snwyy / s.snw).EndLine();
    out.Text(" Snwxy/snw = ").Number(s.snwxy / s.snw).EndLine();
    out.Text(" b=Sxy/Sxx= ").Number(s.sxy / s.sxx).EndLine();
    out.Text(" Chi-squared = Syy-(Sxy)^2/Sxx = ").Number(s.syy - s.sxy * s.sxy / s.sxx).EndLine();
    out.Line(" ");
}

void Table2(LineBuilder& out, const ModelFit& run) {
    TableHead(out, " Table 2. Fiducial limits of lethal doses ", 68,
              "  Mortality    Log(dose)     Dose             95% fiducial limits",
              "   (%)           (x)         (d)         (lower)           (upper)");
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        const UsedRow& used = run.rows[i];
        const DoseLimits limits = UsedDoseLimits(run, i);
        out.Stop(4).Number(PercentFromFraction(used.correctedMortality, 2));
        out.Stop(14).Number(ScaledRound(used.logDose, 5));
        out.Stop(28).Number(TestedDoseForTable2(limits.testedDose));
        out.Stop(42).Number(LowerLimitForTable2(limits.doseLower));
        out.Stop(58).Number(UpperLimitForTable2(limits.doseUpper));
        out.EndLine();
    }
    TableFoot(out, 68);
    out.Line(" ");
}

// The rows of the lethal-dose table the report lists.
std::vector<LethalDoseRow> ListedRows(const ModelFit& run) {
    std::vector<LethalDoseRow> rows;
    for (int u = 0; u < kLethalDoseLevelsListed; ++u) rows.push_back(LethalDoseTableRow(run, u));
    return rows;
}

void Table3(LineBuilder& out, const std::vector<LethalDoseRow>& listed) {
    TableHead(out, " Table 3. Fiducial limits of probit for each mortaltiy ", 75,
              "  Mortality     Probit   Variance     log(Dose)       95% fiducial limits",
              "    (%)           (P)      v(P)          (x)         (lower)         (upper)");
    for (const LethalDoseRow& row : listed) {
        out.Stop(4).Number(row.percent);
        out.Stop(15).Number(ScaledRound(row.probit, 4));
        out.Stop(24).Number(ScaledRound(row.probitVariance, 4));
        out.Stop(38).Number(ScaledRound(row.logDose, 5));
        out.Stop(52).Number(ScaledRound(row.probitLower, 4));
        out.Stop(68).Number(ScaledRound(row.probitUpper, 4));
        out.EndLine();
    }
    TableFoot(out, 75);
    out.Line(" ");
}

void Table4(LineBuilder& out, const std::vector<LethalDoseRow>& listed) {
    TableHead(out, " Table 4. Fiducial limits of mortality  ", 75,
              " Mortality     Probit     95% FL of probit            95% FL of mortality",
              "   (%)                 (lower)         (upper)      (lower)         (upper)");
    for (const LethalDoseRow& row : listed) {
        out.Stop(4).Number(row.percent);
        out.Stop(15).Number(ScaledRound(row.probit, 4));
        out.Stop(24).Number(ScaledRound(row.probitLower, 4));
        out.Stop(38).Number(ScaledRound(row.probitUpper, 4));
        out.Stop(52).Number(ScaledRound(ConvertProbitToMortality(row.probitLower), 4));
        out.Stop(68).Number(ScaledRound(ConvertProbitToMortality(row.probitUpper), 4));
        out.EndLine();
    }
    TableFoot(out, 75);
    out.Line(" ");
}

void Table5(LineBuilder& out, const std::vector<LethalDoseRow>& listed) {
    TableHead(out, " Table 5. Doses of different mortalities  ", 75,
              "  Mortality    log(Dose)      Dose                   95% FL of dose",
              "    (%)                                       (lower)          (upper)");
    for (const LethalDoseRow& row : listed) {
        const double x = row.logDose;
        const double lower = row.doseLower;
        const double upper = row.doseUpper;
        out.Stop(4).Number(row.percent);
        out.Stop(15).Number(ScaledRound(x, 4));
        out.Stop(28).Number(RoundDose(row.dose, x > 3 ? 0 : 4));
        out.Stop(46).Number(RoundDose(lower, lower > 100 ? 0 : 4));
        out.Stop(62).Number(upper > 100 ? upper : RoundDose(upper, 2));
        out.EndLine();
    }
    TableFoot(out, 75);
}

}  // namespace

std::string BuildReport(const ModelFit& run, const std::string& projectTitle, const SaveClock& clock) {
    LineBuilder out;
    out.Line("Project : " + SingleLine(projectTitle));
    out.Line("   Date : " + clock.shortDate);
    out.Line("   Time : " + clock.timeOfDay);
    out.Line(" ");
    Table1(out, run);
    const ClassicSums sums = PrintedSums(run.sums);
    LineLines(out, run, sums);
    FiducialLines(out, run);
    SumsLines(out, sums);
    Table2(out, run);
    const std::vector<LethalDoseRow> listed = ListedRows(run);
    Table3(out, listed);
    Table4(out, listed);
    Table5(out, listed);
    return out.Contents();
}
