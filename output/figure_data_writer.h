#pragma once

#include <string>

#include "core/analysis_state.h"

// The figure-data file ("-1_fig.txt"): two heading lines, then one comma-separated
// line of printed numbers per used dose, for drawing in a spreadsheet.
std::string BuildFigureData(const AnalysisState& state);

// The data file ("-data.txt") of typed-in data, in the data-file format: the
// project title, a user line and a column line as quoted fields, then every row
// of the last Run as typed (the control first, rows the fit dropped included).
// Read back, it gives the same dataset and the same regression.
std::string BuildDataFile(const AnalysisState& state, const std::string& projectTitle);
