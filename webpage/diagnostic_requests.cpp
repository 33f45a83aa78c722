#include "webpage/diagnostic_requests.h"

#include "charts/diagnostic_chart.h"
#include "presentation/convention_choices.h"
#include "webpage/convention_requests.h"
#include "webpage/json_text.h"
#include "webpage/request_fields.h"
#include "webpage/table_requests.h"

namespace {

std::string ChartJson(const DiagnosticChart& chart) {
    std::vector<std::string> points;
    for (const DiagnosticChartPoint& point : chart.points) {
        points.push_back(JsonObject()
                             .Text("label", point.label)
                             .Text("detail", point.detail)
                             .Number("mortality", point.mortality)
                             .Number("lower", point.lower)
                             .Number("upper", point.upper)
                             .Integer("category", static_cast<int>(point.category))
                             .Integer("fill", static_cast<int>(point.fill))
                             .Raw("colour", JsonArray({std::to_string(point.colour.red),
                                                       std::to_string(point.colour.green),
                                                       std::to_string(point.colour.blue)}))
                             .Done());
    }
    std::vector<std::string> thresholds;
    for (const DiagnosticThresholdLine& line : chart.thresholds) {
        thresholds.push_back(
            JsonObject().Number("percent", line.percent).Text("label", line.label).Done());
    }
    std::vector<std::string> colours;
    for (const ChartColour& colour : kDiagnosticColours) {
        colours.push_back(JsonArray(
            {std::to_string(colour.red), std::to_string(colour.green), std::to_string(colour.blue)}));
    }
    return JsonObject()
        .Text("title", chart.title)
        .Text("yTitle", chart.yTitle)
        .Raw("points", JsonArray(points))
        .Raw("thresholds", JsonArray(thresholds))
        .Raw("legend", JsonStringArray({chart.legend.begin(), chart.legend.end()}))
        .Raw("colours", JsonArray(colours))
        .Done();
}

}  // namespace

std::string DiagnosticRequests::Call(std::string_view request, const std::vector<std::string>& fields,
                                     std::vector<OutputFile>& files, const Dataset* mainRun) {
    if (request == "diagnostic-dose") return Dose(fields, mainRun);
    if (request == "diagnostic-dose-again") return DoseAgain(fields);
    if (request == "diagnostic-is-table") {
        return JsonObject()
            .Bool("table", DiagnosticTestsLogic::IsReferenceTable(FieldAt(fields, 0)))
            .Done();
    }
    if (request == "diagnostic-add") return State(logic_.AddFile(FieldAt(fields, 0)));
    if (request == "diagnostic-grid") return State(logic_.AddGrid(TableGridOfFields(fields)));
    if (request == "diagnostic-scheme") {
        logic_.ChooseScheme(FieldAt(fields, 0) == "1" ? SchemeChoice::Cdc : SchemeChoice::Who);
        return State();
    }
    if (request == "diagnostic-scheme-file") return State(logic_.LoadScheme(FieldAt(fields, 0)));
    if (request == "diagnostic-clear") {
        logic_.Clear();
        return State();
    }
    if (request == "diagnostic-save") {
        files.clear();
        if (!logic_.CanSave()) {
            return JsonObject().Bool("ok", false).Text("message", "Add a test to report first.").Done();
        }
        const std::string name = FieldAt(fields, 0);
        const DiagnosticSavePaths paths =
            DiagnosticSavePathsOf(name.empty() ? "diagnostic-tests" : name);
        files.push_back({paths.report, logic_.ReportText()});
        files.push_back({paths.table, logic_.TableCsv()});
        return JsonObject().Bool("ok", true).Done();
    }
    if (request == "diagnostic") return State();
    return JsonObject()
        .Text("failure", "The analysis has no request \"" + std::string(request) + "\".")
        .Done();
}

std::string DiagnosticRequests::State(const DiagnosticMessage& message) const {
    std::vector<std::string> rows;
    for (const DiagnosticResultRow& row : logic_.Results()) {
        rows.push_back(JsonObject()
                           .Raw("cells", JsonStringArray(row.cells))
                           .Integer("category", static_cast<int>(row.category))
                           .Bool("refused", row.refused)
                           .Done());
    }
    const DiagnosticChart chart = MakeDiagnosticChart(logic_.Analysis(), logic_.CategoryWords());
    return JsonObject()
        .Text("message", message.text)
        .Bool("warning", message.warning)
        .Integer("scheme", static_cast<int>(logic_.Scheme()))
        .Text("schemeText", logic_.SchemeSummary())
        .Raw("header",
             JsonStringArray({std::begin(kDiagnosticResultColumns), std::end(kDiagnosticResultColumns)}))
        .Raw("rows", JsonArray(rows))
        .Raw("chart", ChartJson(chart))
        .Text("description", DiagnosticChartDescription(chart))
        .Bool("canSave", logic_.CanSave())
        .Done();
}

std::string DiagnosticRequests::Dose(const std::vector<std::string>& fields, const Dataset* mainRun) {
    const std::string file = FieldAt(fields, 0);
    const std::optional<FitChoice> choice = DoseFitChoiceOf(fields, 3);
    const std::optional<int> measure =
        ChoiceIn(FieldAt(fields, 7), static_cast<int>(MeasureChoices().size()));
    if (!choice || !measure) {
        return JsonObject().Text("failure", "The discriminating dose has no such choice.").Done();
    }
    const auto inMeasure = static_cast<DoseMeasure>(*measure);
    DiscriminatingDoseTexts dose;
    if (!file.empty()) {
        dose = logic_.DoseFromFile(file, *choice, FieldAt(fields, 1), FieldAt(fields, 2), inMeasure);
    } else if (!mainRun) {
        dose.problem = "The main window shows no completed Run: Run its data first.";
    } else {
        dose =
            logic_.DoseFromMainRun(*mainRun, *choice, FieldAt(fields, 1), FieldAt(fields, 2), inMeasure);
    }
    return DoseJson(dose);
}

std::string DiagnosticRequests::DoseAgain(const std::vector<std::string>& fields) const {
    const std::optional<FitChoice> choice = DoseFitChoiceOf(fields, 2);
    const std::optional<int> measure =
        ChoiceIn(FieldAt(fields, 6), static_cast<int>(MeasureChoices().size()));
    if (!choice || !measure) {
        return JsonObject().Text("failure", "The discriminating dose has no such choice.").Done();
    }
    return JsonObject()
        .Bool("reference", logic_.HasDoseReference())
        .Raw("dose", DoseJson(logic_.DoseAgain(*choice, FieldAt(fields, 0), FieldAt(fields, 1),
                                               static_cast<DoseMeasure>(*measure))))
        .Done();
}

std::string DiagnosticRequests::DoseOfTable(const std::vector<std::string>& fields,
                                            const TableImport& read, const std::string& path) {
    const std::optional<FitChoice> choice = DoseFitChoiceOf(fields, 3);
    const std::optional<int> measure =
        ChoiceIn(FieldAt(fields, 7), static_cast<int>(MeasureChoices().size()));
    if (!choice || !measure) {
        return JsonObject().Text("failure", "The discriminating dose has no such choice.").Done();
    }
    DiscriminatingDoseTexts dose;
    dose.problem = DiagnosticTestsLogic::TableDoseProblem(read, path);
    if (!dose.Ok()) return DoseJson(dose);
    const std::optional<int> index = ChoiceIn(FieldAt(fields, 0), static_cast<int>(read.strains.size()));
    if (!index) return JsonObject().Text("failure", "The table has no such dataset.").Done();
    return DoseJson(logic_.DoseFromTable(read.strains[static_cast<std::size_t>(*index)], path, *choice,
                                         FieldAt(fields, 1), FieldAt(fields, 2),
                                         static_cast<DoseMeasure>(*measure)));
}

std::string DiagnosticRequests::DoseJson(const DiscriminatingDoseTexts& dose) {
    return JsonObject().Text("text", dose.text).Text("problem", dose.problem).Done();
}
