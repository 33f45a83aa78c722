#include "ui/program_windows.h"

#include "ui/copyrigh.h"
#include "ui/dataform.h"
#include "ui/expected.h"
#include "ui/form1.h"
#include "ui/frm_transform.h"
#include "ui/howto.h"
#include "ui/larggraf.h"
#include "ui/navigator.h"
#include "ui/quiz.h"
#include "ui/referenc.h"
#include "ui/vater.h"

void RegisterProgramWindows(ProgramWindows& program) {
    program.navigator.Register("Howto", [&program] { return new Howto(program); });
    program.navigator.Register("Referenc", [&program] { return new Referenc(program); });
    program.navigator.Register("Quiz", [&program] { return new Quiz(program); });
    program.navigator.Register("copyrigh", [&program] { return new copyrigh(program); });
    program.navigator.Register("Vater", [&program] { return new Vater(program); });
    program.navigator.Adopt(new Form1(program));
    program.navigator.Register("dataform", [&program] { return new dataform(program); });
    program.navigator.Register("Expected", [&program] { return new Expected(program); });
    program.navigator.Register("frmTransform", [&program] { return new frmTransform(program); });
    program.navigator.Register("larggraf", [&program] { return new larggraf(program); });
}
