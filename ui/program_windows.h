#pragma once

#include "core/analysis_state.h"
#include "teaching/random_numbers.h"

class Dialogs;
class Navigator;

// What every window of the program shares: the one analysis record, the
// dialogs, the owner of the windows and the random numbers.
struct ProgramWindows {
    AnalysisState& state;
    Dialogs& dialogs;
    Navigator& navigator;
    RandomNumbers& random;
};

// Tells the navigator how to make each window of the program on first use and
// makes the main window, which exists from start-up.
void RegisterProgramWindows(ProgramWindows& program);
