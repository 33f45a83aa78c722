#pragma once

#include <ostream>
#include <string>
#include <vector>

// probit-batch FILE...: analyses each data file, prints a summary of each and
// writes its output files; --summary FILE... prints one CSV table instead;
// --compare REFERENCE FILE... compares each file with a reference strain
// (resistance ratios and the parallelism test), as text or, with --summary, as
// a CSV table. Returns the exit status: 0 when every file was analysed, 1 when
// any file was refused, its analysis stopped or its files could not be saved
// (each reported on `err` with the file's name), 2 for wrong usage.
int RunBatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
