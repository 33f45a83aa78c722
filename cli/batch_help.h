#pragma once

// What probit-batch --help prints, and what follows a word on wrong usage:
// the ways of calling it, every option, examples and the exit status.
extern const char kBatchUsage[];
