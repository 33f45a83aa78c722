#include "core/strain_table.h"

#include "core/response_model.h"

std::vector<StrainRow> MakeStrainTable(const StrainSet& set) {
    std::vector<StrainRow> rows;
    const int reference = set.ReferenceIndex();
    for (int i = 0; i < set.Size(); ++i) {
        const Strain& strain = set.Strains()[i];
        const AnalysisState& s = strain.state;
        StrainRow row;
        row.label = strain.label;
        row.filePath = strain.filePath;
        row.reference = i == reference;
        row.dosesUsed = s.usedDoseCount;
        row.interceptA = s.interceptA;
        row.slopeB = s.slopeB;
        row.slopeStdError = s.slopeStdError;
        row.chiSquare = s.chiSquare;
        row.df = s.degreesOfFreedom;
        row.heterogeneous = s.heterogeneityFactor > 1;
        row.h = s.heterogeneityFactor;
        row.g = s.gValue;
        for (double percent : set.Levels()) {
            StrainLevelResult level;
            level.percent = percent;
            level.lethalDose = LethalDoseAt(s, percent);
            if (!row.reference) {
                level.ratio = CompareLethalDoses(set.Strains()[reference].state, s,
                                                 ExactProbit(percent / 100));
            }
            row.levels.push_back(level);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
