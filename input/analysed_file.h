#pragma once

#include <string>

#include "core/analysis_state.h"

// A data file read and analysed without a window, as probit-batch does for
// each file it is given.
struct AnalysedFile {
    std::string path;
    AnalysisState state;  // holds a completed Run when Ok()
    std::string problem;  // why the file was not analysed, naming the file; empty when analysed
    std::string warning;  // the file was analysed but rows were left out

    bool Ok() const { return problem.empty(); }
};

// Reads the data file and Runs its rows. A file the reader refuses, or whose
// analysis stops (too few usable doses, no line), gives a problem that names
// the file; the description is kept when the file could be read.
AnalysedFile AnalyseDataFile(const std::string& path);
