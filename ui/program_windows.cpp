/*
 * Ties each window key to the class that makes its window. Ten keys get a factory that the
 * navigator can call later, while the main window is built on the spot and handed over ready-made.
 */
#include "ui/program_windows.h"

#include "ui/compare_strains_window.h"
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
    Navigator& navigator = program.navigator;
    // The factories capture `program` by reference and run after this function has returned, so
    // the structure must outlive every call the navigator makes to them.
    navigator.Register(WindowKey::HowTo, [&program] { return new Howto(program); });
    navigator.Register(WindowKey::References, [&program] { return new Referenc(program); });
    navigator.Register(WindowKey::Quiz, [&program] { return new Quiz(program); });
    navigator.Register(WindowKey::ClosingNotice, [&program] { return new copyrigh(program); });
    navigator.Register(WindowKey::Dedication, [&program] { return new Vater(program); });
    // Form1's constructor runs here, before the five keys below are registered.
    navigator.Adopt(WindowKey::MainWindow, new Form1(program));
    navigator.Register(WindowKey::ResultsTable, [&program] { return new dataform(program); });
    navigator.Register(WindowKey::ExpectedDoses, [&program] { return new Expected(program); });
    navigator.Register(WindowKey::Converters, [&program] { return new frmTransform(program); });
    navigator.Register(WindowKey::LargeGraphs, [&program] { return new larggraf(program); });
    navigator.Register(WindowKey::CompareStrains,
                       [&program] { return new CompareStrainsWindow(program); });
}
