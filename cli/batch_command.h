#pragma once

#include <ostream>
#include <string>
#include <vector>

// probit-batch FILE...: analyses each data file and prints a summary of each.
// Returns the exit status: 0 when every file was analysed, 1 when any file was
// refused or its analysis stopped (each reported on `err` with the file's
// name), 2 for wrong usage.
int RunBatchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
