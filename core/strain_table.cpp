#include "core/strain_table.h"

std::vector<StrainRow> MakeStrainTable(const StrainSet& set) {
    std::vector<ModelFit> fits;
    for (const Strain& strain : set.Strains()) fits.push_back(FitModel(strain.dataset, set.Choice()));
    std::vector<StrainRow> rows;
    const int reference = set.ReferenceIndex();
    for (int i = 0; i < set.Size(); ++i) {
        const Strain& strain = set.Strains()[i];
        const ModelFit& fit = fits[i];
        StrainRow row;
        row.label = strain.label;
        row.filePath = strain.dataset.source;
        row.reference = i == reference;
        row.choice = set.Choice();
        row.status = fit.status;
        row.dosesUsed = fit.dosesUsed;
        row.withoutSynergist = set.WithoutSynergist(i);
        if (row.withoutSynergist >= 0)
            row.withoutSynergistLabel = set.Strains()[row.withoutSynergist].label;
        if (!fit.Fitted()) {
            rows.push_back(std::move(row));
            continue;
        }
        row.interceptA = fit.InterceptA();
        row.slopeB = fit.SlopeB();
        row.interceptStdError = fit.interceptStdError;
        row.slopeStdError = fit.slopeStdError;
        row.chiSquare = fit.chiSquare;
        row.df = fit.line.degreesOfFreedom;
        row.heterogeneous = fit.line.chiSquareSignificant;
        row.h = fit.line.heterogeneityFactor;
        row.g = fit.line.gValue;
        row.naturalMortality = fit.naturalMortality;
        row.naturalMortalityStdError = fit.naturalMortalityStdError;
        for (double percent : set.Levels()) {
            StrainLevelResult level;
            level.percent = percent;
            level.lethalDose = FitLethalDoseAt(fit, percent);
            const double value = ExactLineValue(set.Choice().model, percent);
            if (!row.reference && fits[reference].Fitted()) {
                level.ratio = CompareLethalDoses(fits[reference].line, fit.line, value);
            }
            if (row.withoutSynergist >= 0 && fits[row.withoutSynergist].Fitted()) {
                level.synergism = SynergismRatio(fits[row.withoutSynergist].line, fit.line, value);
            }
            row.levels.push_back(level);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
