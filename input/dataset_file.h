#pragma once

#include <string>

#include "core/dataset.h"

// A data file read as a dataset, for what fits its line without the main
// window: the discriminating dose of a susceptible strain.
struct DatasetFileRead {
    Dataset dataset;      // its rows, description and path
    std::string error;    // the file was refused (names it and why); the dataset is empty
    std::string warning;  // rows were left out (TooManyRowsWarning)

    bool Ok() const { return error.empty(); }
};

// Reads a data file as "File" reads it (ReadSmallTextFile, ParseDataFile).
DatasetFileRead ReadDatasetFile(const std::string& path);
