#include "output/summary_table.h"

#include <utility>

#include "core/lethal_levels.h"
#include "core/number_text.h"
#include "core/response_model.h"
#include "output/comparison_summary.h"
#include "output/csv_table.h"

namespace {

constexpr const char* kOk = "ok";

// A warning does not make a file fail: its status reads "ok: " and the warning, so a reader of the
// table should test for the beginning "ok" rather than for the whole text.
std::string Status(const AnalysedFile& file) {
    if (!file.Ok()) return CsvText(file.problem);
    return file.warning.empty() ? kOk : std::string(kOk) + ": " + file.warning;
}

// "ld50", "rr99.9": a column's name for a level.
std::string LevelColumn(const char* prefix, double percent) {
    return prefix + PlainNumberText(percent);
}

std::vector<std::string> SummaryColumns(const std::vector<double>& levels) {
    std::vector<std::string> names = {"file", "description", "doses", "a", "b",
                                      "se_b", "chi_square",  "df",    "h", "g"};
    for (double percent : levels) {
        const std::string level = LevelColumn("ld", percent);
        names.insert(names.end(), {level, level + "_lower", level + "_upper"});
    }
    names.emplace_back("status");
    return names;
}

// Three names, four per ratio and three closing ones, so rr10, rr50 and rr90 make 18 columns.
// ComparisonRecord relies on this order.
std::vector<std::string> ComparisonColumns(const std::vector<std::string>& ratioNames) {
    std::vector<std::string> names = {"reference", "file", "description"};
    for (const std::string& level : ratioNames) {
        names.insert(names.end(), {level, level + "_lower", level + "_upper", level + "_significant"});
    }
    names.insert(names.end(), {"parallel_chi_square", "parallelism", "status"});
    return names;
}

const std::vector<std::string> kClassicRatioNames = {"rr10", "rr50", "rr90"};

std::vector<std::string> RatioNames(const std::vector<double>& levels) {
    std::vector<std::string> names;
    for (double percent : levels) names.push_back(LevelColumn("rr", percent));
    return names;
}

// A refused file's record: its names, empty results, why it was refused and
// the fields `more`.
std::string RefusedRecord(std::vector<std::string> fields, std::size_t columns, const AnalysedFile& file,
                          const std::vector<std::string>& more = {}) {
    fields.resize(columns - 1);
    fields.push_back(CsvText(file.problem));
    fields.insert(fields.end(), more.begin(), more.end());
    return CsvRecord(fields);
}

// A comparison record with these ratios, named as their columns are.
std::string ComparisonRecord(const AnalysedFile& reference, const AnalysedFile& file,
                             const std::vector<LethalDoseRatio>& ratios,
                             const std::vector<std::string>& ratioNames,
                             const std::vector<std::string>& more) {
    const std::size_t columns = ComparisonColumns(ratioNames).size();
    std::vector<std::string> fields = {CsvText(reference.path), CsvText(file.path),
                                       CsvText(file.dataset.description)};
    if (!file.Ok()) return RefusedRecord(fields, columns, file, more);
    for (const LethalDoseRatio& ratio : ratios) AddRatioFields(fields, ratio);
    const ParallelismTest parallelism = TestParallelism(reference.run.line, file.run.line);
    fields.push_back(CsvNumber(parallelism.chiSquare));
    fields.emplace_back(parallelism.parallel ? "parallel" : "not parallel");
    const std::string note = RatiosNote(ratios, ratioNames, reference.path, file.path);
    if (note.empty()) {
        fields.push_back(Status(file));
    } else {
        fields.push_back(CsvText(file.warning.empty() ? note : note + "; " + file.warning));
    }
    fields.insert(fields.end(), more.begin(), more.end());
    return CsvRecord(fields);
}

}  // namespace

std::string SummaryTableHeader() {
    return SummaryTableHeader({50, 90});
}

std::string SummaryTableRecord(const AnalysedFile& file) {
    return SummaryTableRecord(file, {50, 90});
}

std::string SummaryTableHeader(const std::vector<double>& levels) {
    return CsvRecord(SummaryColumns(levels));
}

std::string SummaryTableRecord(const AnalysedFile& file, const std::vector<double>& levels) {
    const ModelFit& run = file.run;
    std::vector<std::string> fields = {CsvText(file.path), CsvText(file.dataset.description)};
    if (!file.Ok()) return RefusedRecord(fields, SummaryColumns(levels).size(), file);
    fields.insert(fields.end(), {std::to_string(run.rows.size()), CsvNumber(run.line.interceptA),
                                 CsvNumber(run.line.slopeB), CsvNumber(run.slopeStdError),
                                 CsvNumber(run.chiSquare), std::to_string(run.line.degreesOfFreedom),
                                 CsvNumber(run.line.heterogeneityFactor), CsvNumber(run.line.gValue)});
    for (double percent : levels) {
        const LethalDoseAtLevel level = FitLethalDoseAt(run, percent);
        fields.insert(fields.end(),
                      {CsvNumber(level.dose), CsvNumber(level.lower), CsvNumber(level.upper)});
    }
    fields.push_back(Status(file));
    return CsvRecord(fields);
}

std::string ComparisonTableHeader(const std::vector<std::string>& more) {
    std::vector<std::string> columns = ComparisonColumns(kClassicRatioNames);
    columns.insert(columns.end(), more.begin(), more.end());
    return CsvRecord(columns);
}

std::string ComparisonTableRecord(const AnalysedFile& reference, const AnalysedFile& file,
                                  const std::vector<std::string>& more) {
    std::vector<LethalDoseRatio> ratios;
    if (file.Ok()) {
        const StrainComparison comparison = CompareFits(reference.run, file.run);
        ratios = {comparison.rr10, comparison.rr50, comparison.rr90};
    }
    return ComparisonRecord(reference, file, ratios, kClassicRatioNames, more);
}

std::string ComparisonTableHeader(const std::vector<double>& levels,
                                  const std::vector<std::string>& more) {
    std::vector<std::string> columns = ComparisonColumns(RatioNames(levels));
    columns.insert(columns.end(), more.begin(), more.end());
    return CsvRecord(columns);
}

std::string ComparisonTableRecord(const AnalysedFile& reference, const AnalysedFile& file,
                                  const std::vector<double>& levels,
                                  const std::vector<std::string>& more) {
    std::vector<LethalDoseRatio> ratios;
    if (file.Ok()) {
        for (double percent : levels) {
            ratios.push_back(
                CompareLethalDoses(reference.run.line, file.run.line, ExactProbit(percent / 100)));
        }
    }
    return ComparisonRecord(reference, file, ratios, RatioNames(levels), more);
}
