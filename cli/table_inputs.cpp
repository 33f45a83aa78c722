#include "cli/table_inputs.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "core/message_text.h"
#include "core/strain_set.h"
#include "input/data_file_reader.h"
#include "input/table_datasets.h"
#include "input/table_file.h"
#include "output/figure_data_writer.h"
#include "output/file_set_writer.h"
#include "output/result_workbook.h"
#include "output/status_text.h"

namespace {

TableInput InputOf(const TableDataset& dataset, ReplicateRule rule, const std::string& tablePath) {
    TableInput input;
    input.population = dataset.population;
    input.insecticide = dataset.insecticide;
    input.replicates = TestReplicateAgreement(BatchesOf(dataset));
    AnalysedFile& file = input.file;
    file.path = dataset.label;
    file.dataset = DatasetOf(dataset, rule, tablePath);
    // The label names the dataset already, where a data file's name and description are two.
    file.dataset.description.clear();
    file.run = FitModel(file.dataset);
    if (!file.run.Fitted()) {
        const FitStatus stop = RunOwnStatus(file.run.status);
        file.problem =
            EscapedForMessage(dataset.label) + ": the analysis stopped: " + FitStatusText(stop);
        if (stop.stop != FitStop::NoRows && stop.stop != FitStop::BadRow) file.runStop = stop;
    }
    if (input.replicates.Tested()) file.warning = ReplicateAgreementText(input.replicates);
    return input;
}

std::string RowsText(const std::vector<int>& rows) {
    if (rows.empty()) return "";
    bool runOn = true;
    for (std::size_t i = 1; i < rows.size(); ++i) runOn = runOn && rows[i] == rows[i - 1] + 1;
    if (rows.size() == 1) return "row " + std::to_string(rows[0]);
    if (runOn) return "rows " + std::to_string(rows.front()) + " to " + std::to_string(rows.back());
    return "rows " + std::to_string(rows.front()) + " and " + std::to_string(rows.size() - 1) + " more";
}

// A data file's name for a label: its characters that no file name may
// hold, or that would make it a hidden file, as dashes.
std::string FileNameOf(const std::string& label) {
    std::string name;
    for (const char c : label) {
        const auto byte = static_cast<unsigned char>(c);
        name += c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F ? '-' : c;
    }
    if (name.empty() || name[0] == '.') name.insert(name.begin(), '_');
    return name + ".txt";
}

}  // namespace

bool ReadTableOfCall(BatchOptions& options, BatchOutput& output, bool& datasetsLeftOut) {
    datasetsLeftOut = false;
    const TableFileRead file = ReadTableFile(options.table, options.sheet);
    if (!file.Ok()) {
        output.Message("probit-batch: " + file.error + "\n");
        return false;
    }
    const TableRead read = ReadGridDatasets(file.grid, options.columns);
    if (!read.Ok()) {
        output.Message("probit-batch: " + read.error + "\n");
        return false;
    }
    const std::string name = EscapedForMessage(options.table);
    if (options.columns.empty()) {
        output.Message("probit-batch: " + name + ": the columns " +
                       MappingText(read.mapping, read.header.names) + " of the header in row " +
                       std::to_string(read.header.row) + "\n");
    }
    for (const RefusedDataset& refused : read.refused) {
        std::string message = "probit-batch: " + name + ": ";
        message += refused.label.empty() ? "rows that name no population"
                                         : "dataset " + Quoted(refused.label, kWholeText);
        message += " (" + RowsText(refused.rows) + ") left out:\n";
        for (const std::string& problem : refused.problems) message += "  " + problem + "\n";
        output.Message(message);
        datasetsLeftOut = true;
    }
    auto inputs = std::make_shared<TableInputs>();
    inputs->path = options.table;
    const ReplicateRule rule = options.poolReplicates ? ReplicateRule::Pooled : ReplicateRule::Separate;
    for (const TableDataset& dataset : read.datasets) {
        inputs->datasets.push_back(InputOf(dataset, rule, options.table));
        options.files.push_back(dataset.label);
    }
    options.tableInputs = std::move(inputs);
    // The reference of a comparison is not compared with itself.
    if (options.compare) std::erase(options.files, options.reference);
    // The synergism ratios of the comparison and the workbook: the pairs of
    // --synergist by the datasets' labels, or else by the table's names,
    // "Deltamethrin + PBO" against the same population's "Deltamethrin".
    if (!options.synergistTexts.empty()) return true;
    std::vector<std::string> populations;
    std::vector<std::string> insecticides;
    for (const TableDataset& dataset : read.datasets) {
        populations.push_back(dataset.population);
        insecticides.push_back(dataset.insecticide);
    }
    for (int i = 0; i < static_cast<int>(read.datasets.size()); ++i) {
        const int without = DatasetWithoutSynergistByName(populations, insecticides, i);
        if (without >= 0)
            options.synergists.push_back({read.datasets[without].label, read.datasets[i].label});
    }
    return true;
}

const TableInput* TableDatasetNamed(const BatchOptions& options, const std::string& name) {
    if (!options.tableInputs) return nullptr;
    for (const TableInput& input : options.tableInputs->datasets) {
        if (input.file.path == name) return &input;
    }
    return nullptr;
}

AnalysedFile AnalyseInput(const BatchOptions& options, std::size_t index) {
    if (const TableInput* input = TableDatasetNamed(options, options.files[index])) return input->file;
    return AnalyseDataFile(options.files[index]);
}

AnalysedFile AnalyseNamed(const BatchOptions& options, const std::string& name) {
    if (const TableInput* input = TableDatasetNamed(options, name)) return input->file;
    std::error_code error;
    if (!options.tableInputs || std::filesystem::exists(name, error)) return AnalyseDataFile(name);
    AnalysedFile none;
    none.path = name;
    none.run.status = StatusOfStop(FitStop::NoRows);
    none.problem = "no dataset of the table " + Quoted(options.tableInputs->path, kWholeText) +
                   " is named " + Quoted(name, kWholeText) + ", nor is a data file; its datasets are ";
    const std::vector<TableInput>& datasets = options.tableInputs->datasets;
    for (std::size_t i = 0; i < datasets.size() && i < 10; ++i) {
        none.problem += (i == 0 ? "" : ", ") + Quoted(datasets[i].file.path, kWholeText);
    }
    if (datasets.size() > 10) none.problem += " and " + std::to_string(datasets.size() - 10) + " more";
    if (datasets.empty()) none.problem += "none";
    return none;
}

bool WriteTableDataFiles(const BatchOptions& options, BatchOutput& output) {
    FileSetWriter writer;
    InputFiles table("the table of this call");
    table.Add(options.table);
    writer.SetInputFiles(&table);
    for (const TableInput& input : options.tableInputs->datasets) {
        const Dataset& dataset = input.file.dataset;
        if (static_cast<int>(dataset.treated.size()) + 1 > kMaxFileRows) {
            output.Message("probit-batch: " + EscapedForMessage(input.file.path) +
                           ": no data file: its " + std::to_string(dataset.treated.size()) +
                           " treated rows are more than the 20 a data file holds\n");
            continue;
        }
        writer.Add((std::filesystem::path(options.dataFiles) / FileNameOf(input.file.path)).string(),
                   BuildDataFile(dataset, input.file.path));
    }
    const std::string problem = writer.Commit();
    if (!problem.empty()) output.Message("probit-batch: " + problem + "\n");
    return problem.empty();
}
