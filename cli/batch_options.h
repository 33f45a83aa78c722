#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/conventions.h"
#include "core/model_fit.h"
#include "core/response_model.h"
#include "output/convention_text.h"
#include "output/save_operation.h"

struct TableInputs;

// What a call of probit-batch asks for.
struct BatchOptions {
    std::vector<std::string> files;
    std::string reference;
    bool compare = false;
    bool summary = false;
    bool tests = false;
    bool writeFiles = true;
    std::optional<OutputFileChoice> only;
    std::optional<std::vector<double>> levels;  // --ld; none for the classic levels
    unsigned jobs = 0;                          // 0: not given, one for each processor
    // --model, --fit, --natural: each line by this choice, printed with it.
    // None given: the Run's own fit, printed as it always has been.
    std::optional<ResponseModel> model;
    std::optional<FitMethod> method;
    std::optional<NaturalMortality> natural;
    bool models = false;          // --models: the three models of each file side by side
    std::string diagnostic;       // --diagnostic FILE: single-dose tests
    std::string scheme;           // --scheme: who, cdc or a scheme file; empty: who
    std::string diagnosticDose;   // --diagnostic-dose REFERENCE
    std::optional<double> times;  // --times K of the discriminating dose
    // --heterogeneity, --limits, --measure: the conventions, each printed as
    // a chosen fit is (none given: the Run's, unstated).
    std::optional<ApplyHeterogeneity> heterogeneity;
    std::optional<LimitsMethod> limits;
    std::optional<DoseMeasure> measure;
    // --synergist WITHOUT=WITH, as given, and each read as the two files.
    std::vector<std::string> synergistTexts;
    struct SynergistPair {
        std::string without;
        std::string with;
    };
    std::vector<SynergistPair> synergists;
    std::string table;            // --table FILE: the datasets of a table in place of data files
    std::string sheet;            // --sheet NAME of the table's workbook
    std::string columns;          // --columns: the mapping's text; empty: the columns proposed
    bool poolReplicates = false;  // --pool-replicates: a dose's rows summed into one
    std::string dataFiles;        // --data-files FOLDER: each dataset of the table as a data file
    std::string xlsx;             // --xlsx OUT: the results as a workbook
    bool csvSheets = false;       // --csv-sheets: each sheet of the workbook as CSV too
    // The datasets of --table, read once by the command before any way of
    // calling runs; `files` then holds their labels.
    std::shared_ptr<const TableInputs> tableInputs;

    bool ConventionsGiven() const { return heterogeneity || limits || measure; }
    bool ChoiceGiven() const { return model || method || natural || ConventionsGiven(); }
    FitChoice Choice() const {
        FitChoice choice;
        choice.model = model.value_or(choice.model);
        choice.method = method.value_or(choice.method);
        choice.natural = natural.value_or(choice.natural);
        choice.heterogeneity = heterogeneity.value_or(choice.heterogeneity);
        choice.limits = limits.value_or(choice.limits);
        return choice;
    }
    // How the texts speak of the conventions: stated when one is given.
    TextConventions Conventions() const {
        return {.measure = measure.value_or(DoseMeasure::Dose), .stated = ConventionsGiven()};
    }
    // The file the file `with` was tested without the synergist of, or an
    // empty text.
    std::string WithoutSynergistOf(const std::string& with) const {
        for (const SynergistPair& pair : synergists) {
            if (pair.with == with) return pair.without;
        }
        return "";
    }
};

// The command line read: its options, or that it asks for the help, or why
// it is wrong usage.
struct BatchArguments {
    BatchOptions options;
    bool help = false;    // --help or -h, before anything wrong: the help and nothing else
    std::string problem;  // wrong usage when not empty: why, in the words of a message
};

// Reads the arguments (those after the program's name) in their order: the
// first wrong one, or --help, ends the reading. Options and files may be
// mixed; after "--" every argument is a file.
BatchArguments ReadBatchArguments(const std::vector<std::string>& args);

// Reads each --synergist WITHOUT=WITH into `synergists`: WITH one of the
// call's files (a table's datasets by their labels), WITHOUT the reference or
// another of them, split at the "=" where both are (a name may hold one too).
// Gives why one is wrong usage, or an empty text.
std::string ReadSynergists(BatchOptions& options);

// Files at a time: one for each processor, or fewer with --jobs. More than
// the processors only makes the files wait for one another and for the disk
// (2,000 files took over three times as long at 256 as at 2 on two processors).
unsigned FilesAtATime(const BatchOptions& options);
