#include "output/figure_data_writer.h"

#include "core/number_text.h"
#include "output/line_builder.h"

std::string BuildFigureData(const AnalysisState& s) {
    LineBuilder out;
    out.Line(
        "dose,log(dose),sample size,no. dead,mortality,corrected mortality,probit,"
        "expected probit,95% fiducial limit (lower),95% fiducial limit (upper)");
    out.Line("dose,log(dose),n,R,M,M',Probit,Exp(P),95%FL(lower),95FL(upper)");
    for (int i = 1; i <= s.usedDoseCount; ++i) {
        out.Number(s.dose[i]).Text(",");
        out.Number(ScaledRound(s.logDose[i], 6)).Text(",");
        out.Number(s.sampleSize[i]).Text(",");
        out.Number(s.deadCount[i]).Text(",");
        out.Number(PercentFromFraction(s.deadCount[i] / s.sampleSize[i], 2)).Text(",");
        out.Number(PercentFromFraction(s.correctedMortality[i], 2)).Text(",");
        out.Number(ScaledRound(s.empiricalProbit[i], 3)).Text(",");
        out.Number(ScaledRound(s.expectedProbit[i], 3)).Text(",");
        out.Number(ScaledRound(s.probitLowerLimit[i], 3)).Text(",");
        out.Number(ScaledRound(s.probitUpperLimit[i], 3));
        out.EndLine();
    }
    return out.Contents();
}

std::string BuildDataFile(const AnalysisState& s, const std::string& projectTitle) {
    auto row = [](double dose, double n, double r) {
        return PlainDecimalText(dose) + "," + PlainDecimalText(n) + "," + PlainDecimalText(r) + "\r\n";
    };
    std::string text = QuotedField("Project: " + projectTitle) + "\r\n";
    text += QuotedField("User: Quendrel") + "\r\n";
    text += QuotedField("dose, sample size, no. dead") + "\r\n";
    // Every row as typed, the control first and the rows the fit dropped
    // included, so the file read back gives the same dataset and regression.
    for (int i = 0; i < s.datasetRowCount; ++i) {
        text += row(s.datasetDose[i], s.datasetSampleSize[i], s.datasetDeadCount[i]);
    }
    return text;
}
