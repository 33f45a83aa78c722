#include "ui/program_windows.h"

#include <optional>

#include "ui/closing_notice_window.h"
#include "ui/compare_strains_window.h"
#include "ui/converters_window.h"
#include "ui/dedication_window.h"
#include "ui/diagnostic_tests_window.h"
#include "ui/expected_doses_window.h"
#include "ui/how_to_window.h"
#include "ui/large_graphs_window.h"
#include "ui/main_window.h"
#include "ui/navigator.h"
#include "ui/quiz_window.h"
#include "ui/references_window.h"
#include "ui/results_table_window.h"

void RegisterProgramWindows(ProgramWindows& program) {
    Navigator& navigator = program.navigator;
    navigator.Register(WindowKey::HowTo, [&program] { return new HowToWindow(program); });
    navigator.Register(WindowKey::References, [&program] { return new ReferencesWindow(program); });
    navigator.Register(WindowKey::Quiz, [&program] { return new QuizWindow(program); });
    navigator.Register(WindowKey::ClosingNotice,
                       [&program] { return new ClosingNoticeWindow(program); });
    navigator.Register(WindowKey::Dedication, [&program] { return new DedicationWindow(program); });
    navigator.Adopt(WindowKey::MainWindow, new MainWindow(program));
    navigator.Register(WindowKey::ResultsTable, [&program] { return new ResultsTableWindow(program); });
    navigator.Register(WindowKey::ExpectedDoses,
                       [&program] { return new ExpectedDosesWindow(program); });
    navigator.Register(WindowKey::Converters, [&program] { return new ConvertersWindow(program); });
    navigator.Register(WindowKey::LargeGraphs, [&program] { return new LargeGraphsWindow(program); });
    navigator.Register(WindowKey::CompareStrains,
                       [&program] { return new CompareStrainsWindow(program); });
    navigator.Register(WindowKey::DiagnosticTests, [&program] {
        // The dataset of the main window's last Run, while it shows its results.
        auto mainRunDataset = [&program]() -> std::optional<Dataset> {
            const MainWindowSession& session = program.session;
            if (!session.Shown().current || !session.LastRun()) return std::nullopt;
            return session.LastRun()->dataset;
        };
        return new DiagnosticTestsWindow(program.dialogs, program.navigator, mainRunDataset);
    });
}
