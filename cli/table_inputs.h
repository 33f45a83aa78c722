#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "cli/batch_options.h"
#include "cli/batch_output.h"
#include "core/replicate_agreement.h"
#include "output/analysed_file.h"

// The datasets of --table as the files of a call: each one analysed as a
// data file would be, named by its label ("Site A / Deltamethrin"), with its
// population, insecticide and the agreement of its replicates.
struct TableInput {
    AnalysedFile file;
    std::string population;
    std::string insecticide;
    ReplicateAgreement replicates;
};

struct TableInputs {
    std::string path;
    std::vector<TableInput> datasets;
};

// Reads the table of --table: prints on standard error the columns taken
// when they were proposed and every dataset left out with its refused cells,
// and puts the datasets into `options` (their labels as its files), with
// the datasets tested with a synergist paired by their names unless
// --synergist pairs them (ReadSynergists, once the labels are known).
// `datasetsLeftOut` tells whether any dataset was refused; false when the
// table itself was refused (the message says why).
bool ReadTableOfCall(BatchOptions& options, BatchOutput& output, bool& datasetsLeftOut);

// The call's input at `index`: the table's dataset, or the data file read and analysed.
AnalysedFile AnalyseInput(const BatchOptions& options, std::size_t index);

// The reference of --compare or --diagnostic-dose: a dataset of the table
// named by its label, or else a data file.
AnalysedFile AnalyseNamed(const BatchOptions& options, const std::string& name);

// The table's dataset named `name`; none when the call has no table or no such dataset.
const TableInput* TableDatasetNamed(const BatchOptions& options, const std::string& name);

// Writes each dataset of the table that fits a data file (a control and at
// most 20 treated rows) as FOLDER/LABEL.txt, whole or none; the others are
// named on standard error. False when the files could not be written.
bool WriteTableDataFiles(const BatchOptions& options, BatchOutput& output);
