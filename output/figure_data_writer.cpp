#include "output/figure_data_writer.h"

#include "core/number_text.h"
#include "output/line_builder.h"

std::string BuildFigureData(const ModelFit& run) {
    LineBuilder out;
    out.Line(
        "dose,log(dose),sample size,no. dead,mortality,corrected mortality,probit,"
        "expected probit,95% fiducial limit (lower),95% fiducial limit (upper)");
    out.Line("dose,log(dose),n,R,M,M',Probit,Exp(P),95%FL(lower),95FL(upper)");
    for (std::size_t i = 0; i < run.rows.size(); ++i) {
        const UsedRow& used = run.rows[i];
        const DoseLimits limits = UsedDoseLimits(run, i);
        out.Number(used.row.dose).Text(",");
        out.Number(ScaledRound(used.logDose, 6)).Text(",");
        out.Number(used.row.sampleSize).Text(",");
        out.Number(used.row.deadCount).Text(",");
        out.Number(PercentFromFraction(used.row.deadCount / used.row.sampleSize, 2)).Text(",");
        out.Number(PercentFromFraction(used.correctedMortality, 2)).Text(",");
        out.Number(ScaledRound(used.empiricalValue, 3)).Text(",");
        out.Number(ScaledRound(limits.expected, 3)).Text(",");
        out.Number(ScaledRound(limits.lower, 3)).Text(",");
        out.Number(ScaledRound(limits.upper, 3));
        out.EndLine();
    }
    return out.Contents();
}

std::string BuildDataFile(const Dataset& dataset, const std::string& projectTitle) {
    auto row = [](double dose, double n, double r) {
        return PlainDecimalText(dose) + "," + PlainDecimalText(n) + "," + PlainDecimalText(r) + "\r\n";
    };
    std::string text = QuotedField("Project: " + projectTitle) + "\r\n";
    text += QuotedField("User: Quendrel") + "\r\n";
    text += QuotedField("dose, sample size, no. dead") + "\r\n";
    // Every row as typed, the control first and the rows the fit dropped
    // included, so the file read back gives the same dataset and regression.
    for (const DoseRow& given : RowsOf(dataset)) {
        text += row(given.dose, given.sampleSize, given.deadCount);
    }
    return text;
}
