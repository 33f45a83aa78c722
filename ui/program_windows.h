#pragma once

#include "charts/chart_drawing.h"
#include "presentation/main_window_session.h"
#include "teaching/program_clock.h"
#include "teaching/random_numbers.h"

class Dialogs;
class Navigator;

// What every window of the program shares: the main window's session (its
// data, its last Run, the name of its output, and what it says of its Run,
// which the window "Compare strains" can take), the dialogs, the owner of the
// windows, the random numbers and the clock (the system's unless a test or a
// picture of the windows stops it); for the whole run, the click counter and
// the curve of the charts.
struct ProgramWindows {
    MainWindowSession& session;
    Dialogs& dialogs;
    Navigator& navigator;
    RandomNumbers& random;
    ProgramClock& clock = SystemClock();
    SharedCharts charts{};
};

// Tells the navigator how to make each window of the program on first use and
// makes the main window, which exists from start-up.
void RegisterProgramWindows(ProgramWindows& program);
