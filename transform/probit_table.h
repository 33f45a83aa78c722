#pragma once

#include <string>

// The probit table of "Mort-Probit": the header line "Mortality","Probit",
// then one line for each mortality from 0.01 % to 99.99 % in steps of 0.01 %
// with its probit, unrounded; 10000 lines of comma-separated fields, each
// ended by CR LF.
std::string ProbitTableText();

// Writes the probit table to `path`, whole or not at all: an existing file is
// either replaced whole or left as it was. Gives an empty text when it worked,
// else a message for the user that names the file and the reason.
std::string WriteProbitTable(const std::string& path);
