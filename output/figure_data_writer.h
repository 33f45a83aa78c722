#pragma once

#include <string>

#include "core/dataset.h"
#include "core/model_fit.h"

// The figure-data file ("-1_fig.txt") of a completed Run, from the Run's fit:
// two heading lines, then one comma-separated line of printed numbers per used
// dose, for drawing in a spreadsheet.
std::string BuildFigureData(const ModelFit& run);

// The data file ("-data.txt") of typed-in data, in the data-file format: the
// project title, a user line and a column line as quoted fields, then every row
// of the dataset the Run was given, as typed (the control first, rows the fit
// dropped included). Read back, it gives the same dataset and the same
// regression.
std::string BuildDataFile(const Dataset& dataset, const std::string& projectTitle);
