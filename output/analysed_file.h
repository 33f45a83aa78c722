#pragma once

#include <string>

#include "core/dataset.h"
#include "core/model_fit.h"

// A data file read and analysed without a window, as probit-batch does for
// each file it is given.
struct AnalysedFile {
    std::string path;
    // The file's rows, description and path, whether or not its Run completed;
    // empty when the reader refused the file.
    Dataset dataset;
    // The Run's fit of the dataset (FitModel with the Run's choice): a
    // completed Run when Ok().
    ModelFit run;
    std::string problem;  // why the file was not analysed, naming the file; empty when analysed
    std::string warning;  // the file was analysed but rows were left out
    // Why Run stopped on rows that are a dataset (too few doses between 0 %
    // and 100 %, no probit line): the maximum-likelihood fits still take
    // them. Ok when the Run completed or the rows are not a dataset.
    FitStatus runStop = {};

    bool Ok() const { return problem.empty(); }
    // The file's rows are a dataset, whether or not its Run completed.
    bool HasDataset() const { return Ok() || !runStop.Ok(); }
    // The method can fit the file's rows: the classic fits need its completed
    // Run, maximum likelihood only a dataset.
    bool Fittable(FitMethod method) const {
        return Ok() || (HasDataset() && method == FitMethod::MaximumLikelihood);
    }
};

// Reads the data file and Runs its rows. A file the reader refuses, or whose
// analysis stops (too few usable doses, no line), gives a problem that names
// the file; the description is kept when the file could be read, and so are
// its rows when they are a dataset whose Run stopped (runStop).
AnalysedFile AnalyseDataFile(const std::string& path);
