#include "cli/analyse_each.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "cli/file_results.h"
#include "cli/table_inputs.h"
#include "core/message_text.h"
#include "input/data_file_reader.h"
#include "output/file_set_writer.h"
#include "output/input_files.h"
#include "output/save_operation.h"

namespace {

// Where a data file's output files go: the folder of its output stem as the
// system finds it (links followed, "." and ".." resolved, as far as it
// exists) and the stem's own name. Data files with the same place write the
// same output files, however their paths are spelled.
std::string OutputPlace(const std::string& dataPath,
                        std::map<std::filesystem::path, std::filesystem::path>& resolvedFolders) {
    namespace fs = std::filesystem;
    const fs::path stem = FileStemOf(dataPath);
    std::error_code error;
    const fs::path folder = fs::absolute(stem, error).parent_path();
    if (error) return stem.lexically_normal().string();
    auto [known, added] = resolvedFolders.try_emplace(folder);
    if (added) {
        known->second = fs::weakly_canonical(folder, error);
        if (error) known->second = folder.lexically_normal();
    }
    return (known->second / stem.filename()).string();
}

// For each data file, the index of the first file of the call whose output
// files it would write: its own index, or an earlier file's. Decided from the
// names alone, before any file is read, so the outcome does not hang on which
// files happen to be readable, nor on which is saved first.
std::vector<std::size_t> OutputOwners(const std::vector<std::string>& paths) {
    std::map<std::string, std::size_t> firstAtPlace;
    std::map<std::filesystem::path, std::filesystem::path> resolvedFolders;
    std::vector<std::size_t> owners;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        owners.push_back(
            firstAtPlace.try_emplace(OutputPlace(paths[i], resolvedFolders), i).first->second);
    }
    return owners;
}

// Why two data files of a call write the same output files: each one's
// names in its own folder as the call spells it (a linked folder, or "." and
// ".."), or, spelled alike, the names of both.
std::string SameOutputNames(const std::string& path, const std::string& owner) {
    const std::string stem = EscapedForMessage(FileStemOf(path));
    const std::string ownerStem = EscapedForMessage(FileStemOf(owner));
    const std::string named = "after the data file's path without its last four characters";
    if (stem == ownerStem) return "both are named " + stem + "-0_output.txt and so on, " + named;
    return "its output files " + stem + "-0_output.txt and so on, named " + named +
           ", are the same files as " + ownerStem + "-0_output.txt and so on";
}

bool SameFile(const std::string& one, const std::string& other) {
    std::error_code error;
    return std::filesystem::equivalent(one, other, error);
}

// One data file analysed, saved (unless an earlier file of the call writes
// the same output files) and summarised.
FileOutcome AnalyseOne(const BatchOptions& options, const std::vector<std::size_t>& owners,
                       std::size_t index, const InputFiles& dataFiles, ReplacedFileRelease* release) {
    FileOutcome outcome;
    const std::string& path = options.files[index];
    AnalysedFile file = AnalyseInput(options, index);
    if (!FitTakes(options, file)) {
        outcome.errors = ProblemMessage(file);
        outcome.failed = true;
        return outcome;
    }
    if (options.ChoiceGiven()) {
        // The output files hold the Run's report; a chosen fit is printed only.
        const ModelFit fit = FitModel(file.dataset, options.Choice());
        outcome.text = FitBlock(file, fit, options);
        if (!fit.Fitted()) {
            outcome.errors = FitProblemMessage(file, fit);
            outcome.failed = true;
        }
        return outcome;
    }
    outcome.text = FileBlock(file, options);
    if (!options.writeFiles) return outcome;
    if (owners[index] != index) {
        const std::string& owner = options.files[owners[index]];
        if (SameFile(path, owner)) {
            outcome.text += "  The same data file as " + EscapedForMessage(owner) +
                            " above: its output files are not written twice\n";
        } else {
            outcome.errors = "probit-batch: " + EscapedForMessage(path) +
                             ": not saved: its output files would replace those of " +
                             EscapedForMessage(owner) + ", given before (" +
                             SameOutputNames(path, owner) + "); rename one of the two data files\n";
            outcome.failed = true;
        }
        return outcome;
    }
    SaveRequest request;
    request.projectTitle = file.dataset.description;
    request.dataFilePath = file.path;
    request.clock = SystemClockTexts();
    request.dataFiles = &dataFiles;
    const SaveResult save =
        SaveOutput(file.dataset, file.run, request, options.only.value_or(OutputFileChoice()), release);
    if (save.status != SaveStatus::Saved) {
        outcome.errors = "probit-batch: " + EscapedForMessage(path) + ": " + save.message + "\n";
        outcome.failed = true;
        return outcome;
    }
    for (const std::string& written : save.writtenFiles)
        outcome.text += "  Wrote " + EscapedForMessage(written) + "\n";
    for (const std::string& note : save.notes) outcome.text += "  " + note + "\n";
    return outcome;
}

}  // namespace

int AnalyseEach(const BatchOptions& options, BatchOutput& output) {
    const std::vector<std::size_t> owners =
        options.writeFiles ? OutputOwners(options.files) : std::vector<std::size_t>();
    // Looked at before any file is saved: no save writes over a data file of
    // the call, which another file's analysis may be about to read.
    InputFiles dataFiles("a data file of this call");
    if (options.writeFiles) {
        for (const std::string& path : options.files) dataFiles.Add(path);
    }
    int status = 0;
    bool first = true;
    // The old output files a run replaces are let go in the background: on
    // a disk that discards freed blocks that waits, and the files go on.
    std::optional<ReplacedFileRelease> release;
    if (options.writeFiles) release.emplace();
    ForEachFile(
        options,
        [&](std::size_t index) {
            return AnalyseOne(options, owners, index, dataFiles, release ? &*release : nullptr);
        },
        [&](FileOutcome outcome) {
            if (outcome.failed) status = 1;
            if (!outcome.text.empty() && !first) outcome.text.insert(0, "\n");
            if (!outcome.text.empty()) first = false;
            return output.Print(outcome);
        });
    return status;
}
