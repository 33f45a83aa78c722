#include "presentation/typed_rows_run.h"

#include "core/number_text.h"

std::vector<GridRowTexts> AllFileRowsForGrid(const MainWindowSession& session) {
    std::vector<GridRowTexts> grid;
    if (!session.DataFile()) return grid;
    for (const DoseRow& row : RowsOf(*session.DataFile())) {
        grid.push_back({PlainNumberText(row.dose), PlainNumberText(row.sampleSize),
                        PlainNumberText(row.deadCount)});
    }
    return grid;
}

MainRunReport RunOnTypedRows(MainWindowSession& session, const std::vector<GridRowTexts>& rows) {
    if (session.FileDataLoaded()) {
        MainRunReport report = RunFromMainWindow(session, "", {});
        report.fileRowsForGrid = AllFileRowsForGrid(session);
        return report;
    }
    const GridRead read = ReadTypedRows(rows);
    if (!read.Ok()) {
        MainRunReport report;
        report.step = MainRunStep::DataError;
        report.message = read.error;
        report.errorBox = read.errorBox;
        return report;
    }
    return ReportOfRun(session, RunTypedRows(session, read.rows));
}

std::vector<GridRowTexts> BuiltInExampleRows() {
    return {{"0", "49", "0"},    {"2.6", "50", "6"},  {"3.8", "48", "16"},
            {"5.1", "46", "24"}, {"7.7", "49", "42"}, {"10.2", "50", "44"}};
}

std::string GValueText(const ModelFit& run) {
    return PlainNumberText(run.line.gValue);
}
