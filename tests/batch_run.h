#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "cli/batch_command.h"

// What a call of probit-batch gave: its exit status and what it printed.
struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
};

// Runs probit-batch on `args` (those after the program's name), its
// standard output and standard error caught as texts.
inline Outcome Batch(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int status = RunBatchCommand(args, out, err);
    return {status, out.str(), err.str()};
}
