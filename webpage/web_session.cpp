#include "webpage/web_session.h"

#include "core/response_model.h"
#include "output/analysed_file.h"
#include "output/figure_data_writer.h"
#include "output/result_workbook.h"
#include "output/summary_table.h"
#include "presentation/convention_choices.h"
#include "presentation/converters.h"
#include "presentation/expected_dose_grid.h"
#include "presentation/lethal_dose_levels.h"
#include "presentation/main_window_logic.h"
#include "presentation/results_table.h"
#include "presentation/typed_rows_run.h"
#include "webpage/chart_json.h"
#include "webpage/convention_requests.h"
#include "webpage/json_text.h"
#include "webpage/request_fields.h"

namespace {

int ColumnOf(DoseRowValue value) {
    switch (value) {
    case DoseRowValue::Dose:
        return 0;
    case DoseRowValue::SampleSize:
        return 1;
    case DoseRowValue::DeadCount:
        return 2;
    }
    return 0;
}

std::string GridRowsJson(const std::vector<GridRowTexts>& rows) {
    std::vector<std::string> items;
    for (const GridRowTexts& row : rows)
        items.push_back(JsonStringArray({row.dose, row.sampleSize, row.deadCount}));
    return JsonArray(items);
}

const char* StepName(MainRunStep step) {
    switch (step) {
    case MainRunStep::BadDoseCount:
        return "bad-dose-count";
    case MainRunStep::DataError:
        return "data-error";
    case MainRunStep::Stopped:
        return "stopped";
    case MainRunStep::Completed:
        return "completed";
    }
    return "data-error";
}

std::string ResultTableJson(const ResultsTableTexts& table) {
    std::vector<std::string> rows;
    for (int i = 0; i <= table.usedDoseCount && i < static_cast<int>(table.rows.size()); ++i) {
        const ResultsTableRow& r = table.rows[static_cast<std::size_t>(i)];
        rows.push_back(JsonStringArray({r.dose, r.logDose, r.sampleSize, r.deadCount, r.mortality,
                                        r.correctedMortality, r.probit, r.expectedProbit, r.probitLower,
                                        r.probitUpper}));
    }
    return JsonObject().Text("summary", table.summary).Raw("rows", JsonArray(rows)).Done();
}

// Why each dataset cannot be exported as a data file; empty where it can.
std::string ExportProblems(const CompareStrainsLogic& compare) {
    std::vector<std::string> problems;
    for (int i = 0; i < compare.Set().Size(); ++i) problems.push_back(compare.DataFileProblem(i));
    return JsonStringArray(problems);
}

std::string FilesJson(const std::vector<OutputFile>& files) {
    std::vector<std::string> names;
    for (const OutputFile& file : files) names.push_back(file.path);
    return JsonStringArray(names);
}

}  // namespace

WebSession::WebSession() = default;

std::string WebSession::Call(std::string_view request, std::string_view argument) {
    const std::vector<std::string> fields = SplitFields(argument, kFieldSeparator);
    if (request == "read") return ReadFile(FieldAt(fields, 0));
    if (request == "edit") return EditData();
    if (request == "example") return JsonObject().Raw("rows", GridRowsJson(BuiltInExampleRows())).Done();
    if (request == "run") return Run(argument);
    if (request == "chart") return Chart(argument);
    if (request == "levels") return Levels(argument);
    if (request == "convert") return Convert(IntegerOf(FieldAt(fields, 0)), FieldAt(fields, 1));
    if (request == "save") return Save(FieldAt(fields, 0), FieldAt(fields, 1));
    if (request == "summary") return Summary(argument.empty() ? std::vector<std::string>() : fields);
    if (request == "conventions") return ConventionChoicesJson();
    if (request.starts_with("compare")) return CompareCall(request, argument, fields);
    if (request == "diagnostic-dose-table")
        return diagnostic_.DoseOfTable(fields, table_.LastRead(), table_.Path());
    if (request.starts_with("diagnostic")) {
        const bool shown = session_.LastRun() && session_.Shown().current;
        return diagnostic_.Call(request, fields, files_, shown ? &session_.RunDataset() : nullptr);
    }
    if (request.starts_with("table")) return table_.Call(request, fields);
    return NoSuchRequest(request);
}

std::string WebSession::NoSuchRequest(std::string_view request) {
    return JsonObject()
        .Text("failure", "The analysis has no request \"" + std::string(request) + "\".")
        .Done();
}

std::string WebSession::CompareCall(std::string_view request, std::string_view argument,
                                    const std::vector<std::string>& fields) {
    if (request == "compare") return Comparison();
    if (std::string answer = CompareConventionCall(request, fields); !answer.empty()) return answer;
    if (request == "compare-add") {
        const CompareMessage message =
            compare_.AddFiles(argument.empty() ? std::vector<std::string>() : fields);
        return Comparison(message.text, message.warning);
    }
    if (request == "compare-add-run") {
        const CompareMessage message = compare_.AddRun(session_);
        return Comparison(message.text, message.warning);
    }
    if (request == "compare-remove") {
        const int index = IntegerOf(argument);
        if (index < 0) {
            compare_.RemoveAll();
        } else if (index < compare_.Set().Size()) {
            compare_.Remove(index);
        }
        return Comparison();
    }
    if (request == "compare-undo") {
        const CompareMessage message = compare_.UndoRemove();
        return Comparison(message.text, message.warning);
    }
    if (request == "compare-move") {
        const int index = IntegerOf(FieldAt(fields, 0));
        const int by = IntegerOf(FieldAt(fields, 1), 0);
        if (index >= 0 && index < compare_.Set().Size() && (by == 1 || by == -1))
            compare_.Move(index, by);
        return Comparison();
    }
    if (request == "compare-reference") {
        compare_.SetReference(IntegerOf(argument));
        return Comparison();
    }
    if (request == "compare-label") {
        const int index = IntegerOf(FieldAt(fields, 0));
        if (index < 0 || index >= compare_.Set().Size()) return Comparison();
        const CompareMessage message = compare_.SetLabel(index, FieldAt(fields, 1));
        return Comparison(message.text, message.warning);
    }
    if (request == "compare-levels") {
        const std::string problem = compare_.SetLevels(argument);
        return Comparison(problem, !problem.empty());
    }
    if (request == "compare-fit") {
        const int model = IntegerOf(FieldAt(fields, 0));
        const int fit = IntegerOf(FieldAt(fields, 1));
        const int models = static_cast<int>(ResponseModels().size());
        if (model < 0 || model >= models || fit < 0 || fit > 2) return Comparison();
        const std::string problem =
            compare_.SetFit(static_cast<ResponseModel>(model), static_cast<CompareFit>(fit));
        return Comparison(problem, !problem.empty());
    }
    if (request == "compare-view") {
        compareView_ = IntegerOf(argument) == 1 ? StrainChartView::Mortality : StrainChartView::Lines;
        return Comparison();
    }
    if (request == "compare-save") return CompareSave(FieldAt(fields, 0));
    if (request == "compare-add-table") return CompareAddTable(FieldAt(fields, 0));
    if (request == "compare-workbook")
        return CompareWorkbook(FieldAt(fields, 0), FieldAt(fields, 1) == "1");
    if (request == "compare-export")
        return CompareExport(IntegerOf(FieldAt(fields, 0)), FieldAt(fields, 1));
    return NoSuchRequest(request);
}

std::string WebSession::CompareConventionCall(std::string_view request,
                                              const std::vector<std::string>& fields) {
    if (request == "compare-conventions") {
        const std::optional<int> rule =
            ChoiceIn(FieldAt(fields, 0), static_cast<int>(HeterogeneityChoices().size()));
        const std::optional<int> limits =
            ChoiceIn(FieldAt(fields, 1), static_cast<int>(LimitsChoices().size()));
        if (!rule || !limits) return Comparison();
        const std::string problem = compare_.SetConventions(static_cast<ApplyHeterogeneity>(*rule),
                                                            static_cast<LimitsMethod>(*limits));
        return Comparison(problem, !problem.empty());
    }
    if (request == "compare-measure") {
        const std::optional<int> measure =
            ChoiceIn(FieldAt(fields, 0), static_cast<int>(MeasureChoices().size()));
        if (measure) compare_.SetMeasure(static_cast<DoseMeasure>(*measure));
        return Comparison();
    }
    if (request == "compare-synergist") {
        const int index = IntegerOf(FieldAt(fields, 0));
        const CompareStrainsLogic::SynergistChoices choices = compare_.SynergistChoicesOf(index);
        const std::optional<int> chosen =
            ChoiceIn(FieldAt(fields, 1), static_cast<int>(choices.datasets.size()));
        if (chosen)
            compare_.SetWithoutSynergist(index, choices.datasets[static_cast<std::size_t>(*chosen)]);
        return Comparison();
    }
    if (request == "compare-limits") {
        limitsIndex_ = ChoiceIn(FieldAt(fields, 0), compare_.Set().Size()).value_or(-1);
        return Comparison();
    }
    return {};
}

std::string WebSession::ReadFile(const std::string& name) {
    const MainFileRead read = ReadDataFileFromMainWindow(session_, name);
    JsonObject json;
    json.Bool("ok", read.ok).Text("errorTitle", read.errorTitle).Text("error", read.error);
    if (read.ok) {
        session_.Shown() = MainWindowRun{};
        json.Text("message", read.message)
            .Text("prompt", read.prompt)
            .Text("title", session_.DataFile()->description)
            .Raw("rows", GridRowsJson(AllFileRowsForGrid(session_)));
    }
    return json.Done();
}

std::string WebSession::EditData() {
    session_.Shown().current = false;
    const bool fromFile = session_.ReturnToTypedData();
    return JsonObject()
        .Text("message", fromFile ? ReturnedToTypedDataMessage(session_.DataFile()->source) : "")
        .Done();
}

std::string WebSession::Run(std::string_view rowsText) {
    std::vector<GridRowTexts> rows;
    if (!rowsText.empty()) {
        for (const std::string& row : SplitFields(rowsText, kRowSeparator)) {
            const std::vector<std::string> cells = SplitFields(row, kFieldSeparator);
            rows.push_back({FieldAt(cells, 0), FieldAt(cells, 1), FieldAt(cells, 2)});
        }
    }
    const MainRunReport report = RunOnTypedRows(session_, rows);
    JsonObject json;
    json.Text("step", StepName(report.step)).Text("message", report.message);
    if (report.errorBox) {
        json.Raw("errorBox", JsonObject()
                                 .Integer("row", report.errorBox->row)
                                 .Integer("column", ColumnOf(report.errorBox->value))
                                 .Done());
    }
    if (!report.fileRowsForGrid.empty()) json.Raw("fileRows", GridRowsJson(report.fileRowsForGrid));
    if (report.step != MainRunStep::Completed) {
        // The results shown stay those of the last completed Run, but they
        // no longer belong to the data the page shows.
        session_.Shown().current = false;
        return json.Done();
    }
    session_.Shown() = MainWindowRun{.current = true, .typedDescription = ""};
    const ModelFit& run = session_.RunFit();
    const ResultTexts& r = report.results;
    json.Raw("results", JsonObject()
                            .Text("a", r.interceptA)
                            .Text("b", r.slopeB)
                            .Text("chiSquare", r.chiSquare)
                            .Text("df", r.degreesOfFreedom)
                            .Text("heterogeneity", r.heterogeneityFactor)
                            .Text("g", GValueText(run))
                            .Text("ld10", r.ld10)
                            .Text("ld50", r.ld50)
                            .Text("ld90", r.ld90)
                            .Text("gWarning", r.gWarning)
                            .Bool("limitsAvailable", r.limitsAvailable)
                            .Done());
    const std::vector<GridRowTexts>& control =
        report.fileRowsForGrid.empty() ? rows : report.fileRowsForGrid;
    const GridRowTexts first = control.empty() ? GridRowTexts{} : control.front();
    json.Raw("table",
             ResultTableJson(ResultsTableTextsOf(run, {first.dose, first.sampleSize, first.deadCount})));
    std::vector<std::string> expected;
    for (const ExpectedGridRow& row : ExpectedDoseGridTexts(run)) {
        expected.push_back(JsonStringArray(std::vector<std::string>(row.begin(), row.end())));
    }
    json.Raw("expected", JsonArray(expected));
    ShowRunFirstChart(surface_, run);
    json.Raw("chart", ChartSurfaceJson(surface_));
    return json.Done();
}

std::string WebSession::Chart(std::string_view which) {
    const ModelFit& run = session_.RunFit();
    bool drawn = true;
    if (which == "probit-mortality") {
        ShowProbitMortality(surface_, charts_.curve);
    } else if (!session_.LastRun()) {
        drawn = false;
    } else if (which == "mortality") {
        ShowMortality(surface_, run);
    } else if (which == "probit") {
        ShowProbitPlot(surface_, run);
    } else if (which == "probit5") {
        ShowProbitwith5(surface_, run);
    } else if (which == "fl-logdose") {
        drawn = ShowProbitWithFLofLD(surface_, run);
    } else if (which == "fl-probit") {
        drawn = ShowProbitPlotWithFLofProbit(surface_, run);
    } else if (which == "next") {
        drawn = MainChartClick(surface_, run, charts_.chartClickCount);
    } else {
        drawn = false;
    }
    JsonObject json;
    json.Bool("drawn", drawn);
    if (drawn) json.Raw("chart", ChartSurfaceJson(surface_));
    return json.Done();
}

std::string WebSession::Levels(std::string_view text) {
    if (!session_.LastRun()) return JsonObject().Text("problem", "Run the analysis first.").Done();
    const LethalDoseLevelTable table = LethalDoseLevelTexts(session_.RunFit(), text);
    std::vector<std::string> rows;
    for (const LethalDoseLevelRow& row : table.rows) {
        rows.push_back(JsonStringArray({row.level, row.dose, row.lower, row.upper}));
    }
    return JsonObject().Text("problem", table.problem).Raw("rows", JsonArray(rows)).Done();
}

std::string WebSession::Convert(int row, std::string_view text) {
    if (row < 0 || row > 3) return JsonObject().Text("failure", "No such converter.").Done();
    const auto converter = static_cast<ConverterRow>(row);
    const Conversion conversion = TransformValue(converter, text, session_.RunFit());
    return JsonObject()
        .Bool("ok", conversion.ok)
        .Text("errorTitle", conversion.errorTitle)
        .Text("error", conversion.errorMessage)
        .Text("result", conversion.result)
        .Text("logDose", conversion.logDose)
        .Bool("enterTransforms", EnterTransforms(converter, text))
        .Done();
}

std::string WebSession::Save(const std::string& title, const std::string& fileName) {
    files_.clear();
    if (!session_.LastRun()) {
        return JsonObject()
            .Bool("ok", false)
            .Text("title", "Save output")
            .Text("message", "Run the analysis first.")
            .Done();
    }
    const bool typedData = session_.SaveNeedsDialogs();
    const SaveRequest request =
        session_.SaveRequestFor(title, typedData ? (fileName.empty() ? "probit" : fileName) : "");
    const std::string stem = OutputStemOf(request);
    OutputFileSet set = BuildOutputFiles(session_.RunDataset(), session_.RunFit(), stem, typedData,
                                         request.projectTitle, SystemClockTexts());
    files_ = std::move(set.files);
    session_.SavedAs(stem, title);
    std::string message = "File saved. Congratulation!";
    for (const std::string& note : set.notes) message += "\n\n" + note;
    return JsonObject()
        .Bool("ok", true)
        .Text("title", "Task completed")
        .Text("message", message)
        .Raw("files", FilesJson(files_))
        .Done();
}

std::string WebSession::Summary(const std::vector<std::string>& names) {
    files_.clear();
    std::string csv = SummaryTableHeader();
    std::vector<std::string> problems;
    for (const std::string& name : names) {
        const AnalysedFile file = AnalyseDataFile(name);
        if (!file.Ok()) problems.push_back(file.problem);
        csv += SummaryTableRecord(file);
    }
    files_.push_back({"summary.csv", csv});
    return JsonObject()
        .Raw("problems", JsonStringArray(problems))
        .Raw("files", FilesJson(files_))
        .Done();
}

namespace {

// Each dataset of the comparison with its box "Synergist".
std::string DatasetsJson(const CompareStrainsLogic& compare) {
    const StrainSet& set = compare.Set();
    std::vector<std::string> datasets;
    for (int i = 0; i < set.Size(); ++i) {
        const Strain& strain = set.Strains()[static_cast<std::size_t>(i)];
        const CompareStrainsLogic::SynergistChoices synergists = compare.SynergistChoicesOf(i);
        datasets.push_back(JsonObject()
                               .Text("label", strain.label)
                               .Text("file", strain.dataset.source)
                               .Bool("reference", i == set.ReferenceIndex())
                               .Text("removeQuestion", compare.RemoveQuestion(i))
                               .Raw("synergists", JsonStringArray(synergists.names))
                               .Integer("synergist", synergists.chosen)
                               .Done());
    }
    return JsonArray(datasets);
}

std::string TableRowsJson(const StrainTableTexts& table) {
    std::vector<std::string> rows;
    for (const std::vector<StrainTableCell>& row : table.rows) {
        std::vector<std::string> cells;
        for (const StrainTableCell& cell : row) {
            cells.push_back(JsonObject()
                                .Text("text", cell.text)
                                .Text("full", cell.full)
                                .Text("note", cell.note)
                                .Bool("unreliable", cell.unreliable)
                                .Done());
        }
        rows.push_back(JsonArray(cells));
    }
    return JsonArray(rows);
}

}  // namespace

std::string WebSession::Comparison(std::string_view message, bool warning) {
    const StrainSet& set = compare_.Set();
    // The dataset of the limits compared may have gone since it was chosen.
    if (limitsIndex_ >= set.Size()) limitsIndex_ = -1;
    const StrainTableTexts& table = compare_.Table();
    const CompareButtons buttons = compare_.Buttons(session_.Shown().current, -1);
    const CompareAddTips tips = compare_.AddTips(session_);
    const StrainChart chart =
        MakeStrainChart(set, compare_.Rows(), compareView_, compare_.Looks(), compare_.Measure());
    return JsonObject()
        .Text("message", message)
        .Bool("warning", warning)
        .Raw("datasets", DatasetsJson(compare_))
        .Text("levels", compare_.LevelsText())
        .Text("levelsCaption", compare_.LevelsCaption())
        .Integer("model", static_cast<int>(compare_.Model()))
        .Integer("fit", static_cast<int>(compare_.Fit()))
        .Raw("models", JsonStringArray(CompareModelChoices()))
        .Raw("fits", JsonStringArray(CompareFitChoices()))
        .Integer("heterogeneity", static_cast<int>(compare_.Heterogeneity()))
        .Integer("limits", static_cast<int>(compare_.Limits()))
        .Integer("measure", static_cast<int>(compare_.Measure()))
        .Raw("header", JsonStringArray(table.header))
        .Raw("names", JsonStringArray(table.names))
        .Raw("rows", TableRowsJson(table))
        .Bool("anyUnreliable", table.anyUnreliable)
        .Text("tests", compare_.TestsText())
        .Integer("limitsOf", limitsIndex_)
        .Text("limitsCompared", compare_.LimitsComparison(limitsIndex_))
        .Bool("canAddRun", buttons.addMainData)
        .Bool("canAddFiles", buttons.addFiles)
        .Bool("canAddTable", buttons.addTable)
        .Integer("room", compare_.Room())
        .Raw("exportProblems", ExportProblems(compare_))
        .Bool("canUndo", buttons.undo)
        .Text("addRunTip", tips.addMainData)
        .Text("addFilesTip", tips.addFiles)
        .Integer("view", compareView_ == StrainChartView::Mortality ? 1 : 0)
        .Raw("chart", StrainChartJson(chart))
        .Text("chartText",
              StrainChartDescription(chart, set, compare_.Rows(), compare_.NotFittedTexts()))
        .Done();
}

std::string WebSession::CompareSave(const std::string& name) {
    files_.clear();
    if (compare_.Set().Size() == 0) {
        return JsonObject().Bool("ok", false).Text("message", "Add a dataset to report first.").Done();
    }
    const CompareSavePaths paths = CompareSavePathsOf(name.empty() ? "comparison" : name);
    files_.push_back({paths.report, compare_.ReportText()});
    files_.push_back({paths.table, compare_.TableCsv()});
    return JsonObject().Bool("ok", true).Raw("files", FilesJson(files_)).Done();
}

std::string WebSession::CompareAddTable(const std::string& indices) {
    std::vector<Strain> read = table_.TakeRead();
    std::vector<Strain> chosen;
    if (indices.empty()) {
        chosen = std::move(read);
    } else {
        for (const std::string& index : SplitFields(indices, ',')) {
            const int at = IntegerOf(index);
            if (at >= 0 && at < static_cast<int>(read.size()))
                chosen.push_back(read[static_cast<std::size_t>(at)]);
        }
    }
    const CompareMessage message = compare_.AddStrains(std::move(chosen), table_.Path());
    return Comparison(message.text, message.warning);
}

namespace {

std::string SheetJson(const ResultSheet& sheet) {
    std::vector<std::string> rows;
    for (const std::vector<SheetCell>& row : sheet.rows) {
        std::vector<std::string> cells;
        for (const SheetCell& cell : row) {
            if (cell.kind == SheetCellKind::Text) {
                cells.push_back(JsonString(cell.text));
            } else if (cell.kind == SheetCellKind::Number) {
                cells.push_back(JsonObject().Number("n", cell.number).Text("f", cell.format).Done());
            } else {
                cells.emplace_back("null");
            }
        }
        rows.push_back(JsonArray(cells));
    }
    std::vector<std::string> widths;
    for (int width : sheet.widths) widths.push_back(std::to_string(width));
    return JsonObject()
        .Text("name", sheet.name)
        .Raw("header", JsonStringArray(sheet.header))
        .Raw("widths", JsonArray(widths))
        .Raw("rows", JsonArray(rows))
        .Done();
}

}  // namespace

std::string WebSession::CompareWorkbook(const std::string& name, bool csv) {
    files_.clear();
    if (compare_.Set().Size() == 0) {
        return JsonObject().Bool("ok", false).Text("message", "Add a dataset to report first.").Done();
    }
    const std::string workbook = name.empty() ? "comparison.xlsx" : name;
    const std::vector<ResultSheet> sheets = compare_.WorkbookSheets();
    std::vector<std::string> json;
    for (const ResultSheet& sheet : sheets) {
        json.push_back(SheetJson(sheet));
        if (csv) files_.push_back({SheetCsvPath(workbook, sheet.name), SheetCsv(sheet)});
    }
    return JsonObject()
        .Bool("ok", true)
        .Text("name", workbook)
        .Raw("sheets", JsonArray(json))
        .Raw("files", FilesJson(files_))
        .Done();
}

std::string WebSession::CompareExport(int index, const std::string& name) {
    files_.clear();
    const std::string problem = compare_.DataFileProblem(index);
    if (!problem.empty()) return JsonObject().Bool("ok", false).Text("message", problem).Done();
    const Strain& strain = compare_.Set().Strains()[static_cast<std::size_t>(index)];
    files_.push_back({name.empty() ? "dataset.txt" : name, BuildDataFile(strain.dataset, strain.label)});
    return JsonObject().Bool("ok", true).Raw("files", FilesJson(files_)).Done();
}
