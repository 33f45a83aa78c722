#include "presentation/typed_rows_run.h"

#include "core/number_text.h"
#include "core/probit_fit.h"
#include "output/status_text.h"

std::vector<GridRowTexts> AllFileRowsForGrid(const AnalysisState& state) {
    std::vector<GridRowTexts> grid;
    for (const DoseRow& row : FileRows(state)) {
        grid.push_back({PlainNumberText(row.dose), PlainNumberText(row.sampleSize),
                        PlainNumberText(row.deadCount)});
    }
    return grid;
}

MainRunReport RunOnTypedRows(AnalysisState& state, const std::vector<GridRowTexts>& rows) {
    if (state.dataFromFile) {
        MainRunReport report = RunFromMainWindow(state, "", {});
        report.fileRowsForGrid = AllFileRowsForGrid(state);
        return report;
    }
    MainRunReport report;
    const GridRead read = ReadTypedRows(rows);
    if (!read.Ok()) {
        report.step = MainRunStep::DataError;
        report.message = read.error;
        report.errorBox = read.errorBox;
        return report;
    }
    const RunResult run = RunAnalysis(state, read.rows, static_cast<double>(read.rows.size()));
    if (run.status.stop == FitStop::BadRow) {
        report.errorBox = GridBox{run.status.row.row, run.status.row.value};
    }
    report.outcome = run.outcome;
    report.message = RunStopCaption(run.status);
    switch (run.outcome) {
    case RunOutcome::Completed:
        report.step = MainRunStep::Completed;
        report.results = ResultTextsOf(state);
        break;
    case RunOutcome::DataError:
        report.step = MainRunStep::DataError;
        break;
    default:
        report.step = MainRunStep::Stopped;
        break;
    }
    return report;
}

std::vector<GridRowTexts> BuiltInExampleRows() {
    return {{"0", "49", "0"},    {"2.6", "50", "6"},  {"3.8", "48", "16"},
            {"5.1", "46", "24"}, {"7.7", "49", "42"}, {"10.2", "50", "44"}};
}

std::string GValueText(const AnalysisState& state) {
    return PlainNumberText(state.gValue);
}
