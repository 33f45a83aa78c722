#include "output/model_summary.h"

#include <cmath>

#include "core/distribution_tails.h"
#include "core/number_text.h"
#include "output/comparison_summary.h"
#include "output/csv_table.h"
#include "output/run_summary.h"
#include "output/status_text.h"
#include "output/strain_report.h"

namespace {

constexpr const char* kOk = "ok";

std::string Number(double value) {
    return PlainNumberText(value);
}

// A p-value to 4 significant digits, whatever the locale; "< 1E-300" for a
// tail too small for a number.
std::string PValueText(double p) {
    if (p == 0) return "p < 1E-300";
    return "p = " + SignificantNumberText(p, 4);
}

// "ld50", "ld99.9": a level's column name.
std::string LevelColumn(double percent) {
    return "ld" + PlainNumberText(percent);
}

// The status of a file and its fit: "ok", "ok: " and the file's warning, or
// why the file or its fit was refused.
std::string Status(const AnalysedFile& file, const ModelFit& fit) {
    if (!file.Fittable(fit.choice.method)) return CsvText(file.problem);
    if (!fit.Fitted()) return CsvText(FitStatusText(fit.status));
    return file.warning.empty() ? kOk : std::string(kOk) + ": " + file.warning;
}

// The file's line by its choice is there to show.
bool Shown(const AnalysedFile& file, const ModelFit& fit) {
    return file.Fittable(fit.choice.method) && fit.Fitted();
}

// model, fit, natural_mortality, natural_mortality_se.
std::vector<std::string> ChoiceFields(const FitChoice& choice, const ModelFit& fit, bool fitted) {
    // The model and method are written even for a failed fit, so the record still tells what was
    // tried; only the two mortality fields go blank. The order must match ChoiceColumns.
    return {ResponseModelKey(choice.model), FitMethodKey(choice.method),
            fitted ? CsvNumber(fit.naturalMortality) : "",
            fitted ? CsvNumber(fit.naturalMortalityStdError) : ""};
}

void Append(std::vector<std::string>& fields, const std::vector<std::string>& more) {
    fields.insert(fields.end(), more.begin(), more.end());
}

const std::vector<std::string>& ChoiceColumns() {
    // Built once, at the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const std::vector<std::string> columns = {"model", "fit", "natural_mortality",
                                                     "natural_mortality_se"};
    return columns;
}

}  // namespace

std::string FitChoiceText(const FitChoice& choice) {
    return ResponseModelName(choice.model) +
           (choice.method == FitMethod::Classic ? ", classic fit" : ", maximum likelihood") +
           (choice.natural == NaturalMortality::Estimated ? ", natural mortality estimated"
                                                          : ", natural mortality held fixed");
}

std::string LineText(ResponseModel model, double a, double b, DoseMeasure measure) {
    std::string name = ResponseModelName(model);
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name + " line: y = " + Number(a) + " + " + Number(b) + " x   (x = log10 " +
           MeasureOf(measure).noun + "; " + FamilyOf(model).scaleWords +
           ", p = mortality corrected for natural mortality)";
}

std::string FormatModelFitSummary(const ModelFit& fit, const std::vector<double>& levels,
                                  const TextConventions& conventions) {
    const DoseMeasure measure = conventions.measure;
    std::string text = "  Fit: " + FitChoiceText(fit.choice) + "\n";
    if (conventions.stated) text += ConventionsLines(fit.choice, measure, "  ");
    if (!fit.Fitted()) return text + "  Not fitted: " + FitStatusText(fit.status) + "\n";
    text += "  " + LineText(fit.choice.model, fit.InterceptA(), fit.SlopeB(), measure) + "\n";
    text += "  a = " + Number(fit.InterceptA()) + " (standard error " + Number(fit.interceptStdError) +
            "), b = " + Number(fit.SlopeB()) + " (standard error " + Number(fit.slopeStdError) + ")\n";
    text += "  Natural mortality = " + Number(fit.naturalMortality);
    text += fit.NaturalMortalityEstimated()
                ? " (standard error " + Number(fit.naturalMortalityStdError) +
                      "), estimated from the control and " + std::to_string(fit.dosesUsed) + " " +
                      MeasureOf(measure).plural + "\n"
                : ", the control's, held fixed\n";
    text += "  Log-likelihood = " + Number(FitLogLikelihood(fit)) + " over " +
            std::to_string(fit.rowsUsed) + " rows\n";
    text += "  Chi-square = " + Number(fit.chiSquare) + " with " +
            std::to_string(fit.line.degreesOfFreedom) + " df";
    text += HeterogeneityWords(fit.line.chiSquareSignificant, fit.line.heterogeneityFactor,
                               fit.choice.heterogeneity);
    text += "\n  g = " + Number(fit.line.gValue);
    const bool fiducial = fit.choice.limits == LimitsMethod::Fiducial;
    text += fit.line.gValue < 1 || !fiducial ? "\n" : "  (g >= 1: fiducial limits unavailable)\n";
    for (double percent : levels) {
        const LethalDoseAtLevel level = FitLethalDoseAt(fit, percent);
        text += "  " + LethalLevelName(percent, measure) + " = " + Number(level.dose) + "  (95% " +
                LimitsWords(level.method) + " " +
                LimitsText(level.lower, level.upper, level.limitsExist) + ")\n";
    }
    return text;
}

std::string ModelSummaryTableHeader(const std::vector<double>& levels,
                                    const std::vector<std::string>& more) {
    std::vector<std::string> columns = {"file", "description", "doses", "a", "b",
                                        "se_b", "chi_square",  "df",    "h", "g"};
    for (double percent : levels) {
        const std::string ld = LevelColumn(percent);
        Append(columns, {ld, ld + "_lower", ld + "_upper"});
    }
    columns.push_back("status");
    Append(columns, ChoiceColumns());
    Append(columns, more);
    return CsvRecord(columns);
}

std::string ModelSummaryTableRecord(const AnalysedFile& file, const ModelFit& fit,
                                    const std::vector<double>& levels,
                                    const std::vector<std::string>& more) {
    std::vector<std::string> fields = {CsvText(file.path), CsvText(file.dataset.description)};
    const bool fitted = Shown(file, fit);
    if (!fitted) {
        fields.resize(10 + 3 * levels.size());
    } else {
        Append(fields, {std::to_string(fit.dosesUsed), CsvNumber(fit.InterceptA()),
                        CsvNumber(fit.SlopeB()), CsvNumber(fit.slopeStdError), CsvNumber(fit.chiSquare),
                        std::to_string(fit.line.degreesOfFreedom),
                        CsvNumber(fit.line.heterogeneityFactor), CsvNumber(fit.line.gValue)});
        for (double percent : levels) {
            const LethalDoseAtLevel level = FitLethalDoseAt(fit, percent);
            Append(fields, {CsvNumber(level.dose), CsvNumber(level.lower), CsvNumber(level.upper)});
        }
    }
    fields.push_back(Status(file, fit));
    Append(fields, ChoiceFields(fit.choice, fit, fitted));
    Append(fields, more);
    return CsvRecord(fields);
}

namespace {

std::vector<std::string> ModelComparisonColumns(const std::vector<std::string>& ratioNames,
                                                const std::vector<std::string>& more) {
    std::vector<std::string> columns = {"reference", "file", "description"};
    for (const std::string& level : ratioNames) {
        Append(columns, {level, level + "_lower", level + "_upper", level + "_significant"});
    }
    Append(columns, {"parallel_chi_square", "parallelism", "status"});
    Append(columns, ChoiceColumns());
    Append(columns, more);
    return columns;
}

std::vector<std::string> RatioNames(const std::vector<double>& levels) {
    std::vector<std::string> names;
    for (double percent : levels) names.push_back("rr" + PlainNumberText(percent));
    return names;
}

// A comparison record with the ratios `ratiosOf` gives for two fitted lines,
// in the order of `ratioNames`.
template <typename Ratios>
std::string ModelComparisonRecord(const AnalysedFile& reference, const ModelFit& referenceFit,
                                  const AnalysedFile& file, const ModelFit& fit,
                                  const std::vector<std::string>& ratioNames,
                                  const std::vector<std::string>& more, Ratios ratiosOf) {
    std::vector<std::string> fields = {CsvText(reference.path), CsvText(file.path),
                                       CsvText(file.dataset.description)};
    const bool fitted = Shown(file, fit);
    if (!fitted || !referenceFit.Fitted()) {
        fields.resize(3 + 4 * ratioNames.size() + 2);
        fields.push_back(fitted ? CsvText("the reference's line was not fitted: " +
                                          FitStatusText(referenceFit.status))
                                : Status(file, fit));
        Append(fields, ChoiceFields(fit.choice, fit, fitted));
        Append(fields, more);
        return CsvRecord(fields);
    }
    const std::vector<LethalDoseRatio> ratios = ratiosOf();
    for (const LethalDoseRatio& ratio : ratios) AddRatioFields(fields, ratio);
    const ParallelismTest parallelism = TestParallelism(referenceFit.line, fit.line);
    fields.push_back(CsvNumber(parallelism.chiSquare));
    fields.emplace_back(parallelism.parallel ? "parallel" : "not parallel");
    const std::string note = RatiosNote(ratios, ratioNames, reference.path, file.path);
    if (note.empty()) {
        fields.push_back(Status(file, fit));
    } else {
        fields.push_back(CsvText(file.warning.empty() ? note : note + "; " + file.warning));
    }
    Append(fields, ChoiceFields(fit.choice, fit, true));
    Append(fields, more);
    return CsvRecord(fields);
}

// The names stand in the order in which the ratios are listed in the comparison record without
// levels; change both together.
const std::vector<std::string> kClassicRatioNames = {"rr10", "rr50", "rr90"};

}  // namespace

std::string ModelComparisonTableHeader(const std::vector<std::string>& more) {
    return CsvRecord(ModelComparisonColumns(kClassicRatioNames, more));
}

std::string ModelComparisonTableRecord(const AnalysedFile& reference, const ModelFit& referenceFit,
                                       const AnalysedFile& file, const ModelFit& fit,
                                       const std::vector<std::string>& more) {
    return ModelComparisonRecord(reference, referenceFit, file, fit, kClassicRatioNames, more, [&] {
        const StrainComparison comparison = CompareFits(referenceFit, fit);
        return std::vector<LethalDoseRatio>{comparison.rr10, comparison.rr50, comparison.rr90};
    });
}

std::string ModelComparisonTableHeader(const std::vector<double>& levels,
                                       const std::vector<std::string>& more) {
    return CsvRecord(ModelComparisonColumns(RatioNames(levels), more));
}

std::string ModelComparisonTableRecord(const AnalysedFile& reference, const ModelFit& referenceFit,
                                       const AnalysedFile& file, const ModelFit& fit,
                                       const std::vector<double>& levels,
                                       const std::vector<std::string>& more) {
    return ModelComparisonRecord(reference, referenceFit, file, fit, RatioNames(levels), more, [&] {
        std::vector<LethalDoseRatio> ratios;
        for (double percent : levels) {
            ratios.push_back(CompareLethalDoses(referenceFit.line, fit.line,
                                                ExactLineValue(referenceFit.choice.model, percent)));
        }
        return ratios;
    });
}

std::string FormatFitComparisonAt(const ModelFit& reference, const ModelFit& other,
                                  const std::vector<double>& levels, const std::string& referenceName,
                                  const std::string& fileName) {
    // Neither fit is checked here, so both must be fitted before the call. As in the comparison
    // record, the reference's model sets the y for each level.
    std::string text = ParallelismLine(TestParallelism(reference.line, other.line));
    for (double percent : levels) {
        text += RatioLine("RR" + PlainNumberText(percent),
                          CompareLethalDoses(reference.line, other.line,
                                             ExactLineValue(reference.choice.model, percent)),
                          referenceName, fileName);
    }
    return text;
}

std::string FormatModelsComparison(const std::vector<ModelFit>& fits) {
    if (fits.empty()) return "";
    const ModelFit& first = fits.front();
    std::string text = "  Models fitted by maximum likelihood, natural mortality ";
    text +=
        first.NaturalMortalityEstimated()
            ? "estimated, over the control and the same " + std::to_string(first.dosesUsed) + " doses\n"
            : "held fixed, over the same " + std::to_string(first.dosesUsed) + " doses\n";
    const int best = BestFittingModel(fits);
    for (int i = 0; i < static_cast<int>(fits.size()); ++i) {
        const ModelFit& fit = fits[i];
        text += "  " + ResponseModelName(fit.choice.model) + ": ";
        if (!fit.Fitted()) {
            text += "not fitted: " + FitStatusText(fit.status) + "\n";
            continue;
        }
        const int df = fit.line.degreesOfFreedom;
        text += "log-likelihood = " + Number(FitLogLikelihood(fit)) +
                ", chi-square = " + Number(fit.chiSquare) + " with " + std::to_string(df) + " df (" +
                PValueText(ChiSquareUpperTail(fit.chiSquare, df)) + ")";
        text += i == best ? ": best fit\n" : "\n";
    }
    if (best < 0) return text;
    text +=
        "  The best fit has the largest log-likelihood (the models have as many parameters "
        "each): " +
        ResponseModelName(fits[best].choice.model) + ".";
    double nearest = INFINITY;
    int next = -1;
    for (int i = 0; i < static_cast<int>(fits.size()); ++i) {
        if (i == best || !fits[i].Fitted()) continue;
        const double gap = FitLogLikelihood(fits[best]) - FitLogLikelihood(fits[i]);
        if (gap < nearest) nearest = gap, next = i;
    }
    if (next >= 0 && nearest < 1) {
        text += " The " + ResponseModelName(fits[next].choice.model) + " is only " + Number(nearest) +
                " lower, less than 1: the data hardly tell these two apart.";
    }
    return text + "\n";
}

std::string ModelsComparisonTableHeader() {
    return CsvRecord({"file", "description", "model", "natural_mortality", "rows", "log_likelihood",
                      "chi_square", "df", "p_value", "best", "status"});
}

std::string ModelsComparisonTableRecords(const AnalysedFile& file, const std::vector<ModelFit>& fits) {
    std::string records;
    const int best = BestFittingModel(fits);
    for (int i = 0; i < static_cast<int>(ResponseModels().size()); ++i) {
        const bool have = i < static_cast<int>(fits.size());
        const ModelFit fit = have ? fits[i] : ModelFit{};
        std::vector<std::string> fields = {CsvText(file.path), CsvText(file.dataset.description),
                                           ResponseModels()[i].key,
                                           have ? NaturalMortalityKey(fit.choice.natural) : ""};
        if (have && Shown(file, fit)) {
            const int df = fit.line.degreesOfFreedom;
            Append(fields, {std::to_string(fit.rowsUsed), CsvNumber(FitLogLikelihood(fit)),
                            CsvNumber(fit.chiSquare), std::to_string(df),
                            CsvNumber(ChiSquareUpperTail(fit.chiSquare, df)), i == best ? "yes" : "no"});
        } else {
            fields.resize(10);
        }
        fields.push_back(have ? Status(file, fit) : CsvText(file.problem));
        records += CsvRecord(fields);
    }
    return records;
}
