#include "output/summary_table.h"

#include <vector>

#include "output/comparison_summary.h"
#include "output/csv_table.h"

namespace {

constexpr const char* kOk = "ok";

std::string Status(const AnalysedFile& file) {
    if (!file.Ok()) return CsvText(file.problem);
    return file.warning.empty() ? kOk : std::string(kOk) + ": " + file.warning;
}

void AddRatio(std::vector<std::string>& fields, const LethalDoseRatio& ratio) {
    fields.push_back(CsvNumber(ratio.ratio));
    fields.push_back(CsvNumber(ratio.lower));
    fields.push_back(CsvNumber(ratio.upper));
    if (ratio.limits != RatioLimits::Available) {
        fields.emplace_back();
    } else {
        fields.emplace_back(ratio.SignificantlyDifferent() ? "yes" : "no");
    }
}

const std::vector<std::string>& SummaryColumns() {
    static const std::vector<std::string> columns = {
        "file", "description", "doses", "a",    "b",          "se_b",       "chi_square", "df", "h",
        "g",    "ld50",        "ld50_lower", "ld50_upper", "ld90", "ld90_lower", "ld90_upper", "status"};
    return columns;
}

const std::vector<std::string>& ComparisonColumns() {
    static const std::vector<std::string> columns = [] {
        std::vector<std::string> names = {"reference", "file", "description"};
        for (const std::string level : {"rr10", "rr50", "rr90"}) {
            names.insert(names.end(),
                         {level, level + "_lower", level + "_upper", level + "_significant"});
        }
        names.insert(names.end(), {"parallel_chi_square", "parallelism", "status"});
        return names;
    }();
    return columns;
}

// A refused file's record: its names, empty results and why it was refused.
std::string RefusedRecord(std::vector<std::string> fields, std::size_t columns,
                          const AnalysedFile& file) {
    fields.resize(columns - 1);
    fields.push_back(CsvText(file.problem));
    return CsvRecord(fields);
}

}  // namespace

std::string SummaryTableHeader() { return CsvRecord(SummaryColumns()); }

std::string SummaryTableRecord(const AnalysedFile& file) {
    const AnalysisState& s = file.state;
    std::vector<std::string> fields = {CsvText(file.path), CsvText(s.dataTitle)};
    if (!file.Ok()) return RefusedRecord(fields, SummaryColumns().size(), file);
    fields.insert(fields.end(),
                  {std::to_string(s.usedDoseCount), CsvNumber(s.interceptA), CsvNumber(s.slopeB),
                   CsvNumber(s.slopeStdError), CsvNumber(s.chiSquare),
                   std::to_string(s.degreesOfFreedom), CsvNumber(s.heterogeneityFactor),
                   CsvNumber(s.gValue)});
    for (int row : {kLethalRowLD50, kLethalRowLD90}) {
        fields.insert(fields.end(), {CsvNumber(s.lethalDose[row]), CsvNumber(s.lethalDoseLower[row]),
                                     CsvNumber(s.lethalDoseUpper[row])});
    }
    fields.push_back(Status(file));
    return CsvRecord(fields);
}

std::string ComparisonTableHeader() { return CsvRecord(ComparisonColumns()); }

std::string ComparisonTableRecord(const AnalysedFile& reference, const AnalysedFile& file) {
    std::vector<std::string> fields = {CsvText(reference.path), CsvText(file.path),
                                       CsvText(file.state.dataTitle)};
    if (!file.Ok()) return RefusedRecord(fields, ComparisonColumns().size(), file);
    const StrainComparison comparison = CompareStrains(reference.state, file.state);
    AddRatio(fields, comparison.rr10);
    AddRatio(fields, comparison.rr50);
    AddRatio(fields, comparison.rr90);
    fields.push_back(CsvNumber(comparison.parallelism.chiSquare));
    fields.emplace_back(comparison.parallelism.parallel ? "parallel" : "not parallel");
    // Every level shares the reason its limits are missing or unreliable: it
    // lies in the two Runs.
    std::string note = RatioLimitsNote(comparison.rr50);
    if (note.empty()) note = UnreliableLimitsNote(comparison.rr50, reference.path, file.path);
    if (note.empty()) {
        fields.push_back(Status(file));
    } else {
        fields.push_back(CsvText(file.warning.empty() ? note : note + "; " + file.warning));
    }
    return CsvRecord(fields);
}
