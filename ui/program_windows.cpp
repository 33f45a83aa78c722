#include "ui/program_windows.h"

#include "ui/dataform.h"
#include "ui/expected.h"
#include "ui/form1.h"
#include "ui/frm_transform.h"
#include "ui/larggraf.h"
#include "ui/navigator.h"

void RegisterProgramWindows(ProgramWindows& program) {
    program.navigator.Adopt(new Form1(program));
    program.navigator.Register("dataform", [&program] { return new dataform(program); });
    program.navigator.Register("Expected", [&program] { return new Expected(program); });
    program.navigator.Register("frmTransform", [&program] { return new frmTransform(program); });
    program.navigator.Register("larggraf", [&program] { return new larggraf(program); });
}
