#pragma once

#include <string>

#include "cli/batch_options.h"
#include "core/model_fit.h"
#include "output/analysed_file.h"

// What the ways of calling print of one data file, in the pieces they share.

// The file's name, description and any rows left out. Name and description
// are shown escaped: they must not drive the terminal.
std::string FileHead(const AnalysedFile& file);

// The file's head and the summary of its Run, at the levels of --ld.
std::string FileBlock(const AnalysedFile& file, const BatchOptions& options);

// The file's head and its line by the chosen fit, or why there is none.
std::string FitBlock(const AnalysedFile& file, const ModelFit& fit, const BatchOptions& options);

// Whether the chosen fit (or the Run's, when none is chosen) takes the file.
bool FitTakes(const BatchOptions& options, const AnalysedFile& file);

// The file's line by the chosen fit; a file the choice cannot fit has none,
// with the file's problem.
ModelFit FitOf(const AnalysedFile& file, const FitChoice& choice);

// The message of a file that was refused, or whose Run stopped.
std::string ProblemMessage(const AnalysedFile& file);

// The message of an analysed file whose line could not be fitted by the
// choice.
std::string FitProblemMessage(const AnalysedFile& file, const ModelFit& fit);
