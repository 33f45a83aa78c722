#include "ui/program_windows.h"

#include "ui/form1.h"
#include "ui/navigator.h"

void RegisterProgramWindows(ProgramWindows& program) {
    program.navigator.Adopt(new Form1(program));
}
