#pragma once

#include <string>

#include "input/sheets_module.h"

// The functions of the workbooks' module (sheets_module.h).
struct SheetsSupport {
    ProbitReadWorkbookFunction readWorkbook = nullptr;
    ProbitWriteWorkbookFunction writeWorkbook = nullptr;
};

// Loads the module on first use, once for the whole program whichever thread
// asks first, from the program's own installation: the folder
// lib/probit-analysis/modules beside the folder of the running program, as it
// is installed and as it is built. Null, with the reason in `problem`, when it
// cannot be loaded; every later call gives the same answer.
const SheetsSupport* LoadSheetsSupport(std::string* problem);

// Loads the module at `path` into `support`; false, with the reason in
// `problem`, when it cannot be loaded or lacks a function.
bool LoadSheetsSupportFrom(const std::string& path, SheetsSupport* support, std::string* problem);
