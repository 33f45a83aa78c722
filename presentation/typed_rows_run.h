#pragma once

#include <string>
#include <vector>

#include "core/model_fit.h"
#include "input/grid_data.h"
#include "presentation/main_window_logic.h"

// Data entry and Run for a front end whose grid has a row for the control and
// each of the 20 doses a data file can hold (the web page), beside the main
// window's ten rows: the same reading of the boxes, the same Run, the same
// messages and result texts.

// Run on the grid's rows, row 0 the control, each row's three boxes read as
// the main window reads its boxes; the number of doses is the number of rows.
// While the data came from a data file (and no edit has returned to typed
// data) the file's rows are analysed, as the main window does, and
// `fileRowsForGrid` holds every one of them.
MainRunReport RunOnTypedRows(MainWindowSession& session, const std::vector<GridRowTexts>& rows);

// Every row of the data file last read, as the grid shows them; none before
// a file is read.
std::vector<GridRowTexts> AllFileRowsForGrid(const MainWindowSession& session);

// The built-in example (the rotenone bioassay of the classic probit texts)
// as the main window's grid holds it at start-up: doses with n tested and r
// dead, the control first.
std::vector<GridRowTexts> BuiltInExampleRows();

// g of a completed Run, from the Run's fit, as a result box shows it.
std::string GValueText(const ModelFit& run);
