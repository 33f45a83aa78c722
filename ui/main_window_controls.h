#pragma once

#include <cstddef>
#include <iterator>

#include "core/dose_row.h"
#include "ui/control_names.h"

// The controls of the main window, MainWindow, by role. The window makes each from
// its entry in kMainControls; the columns of the grid's boxes come from kGridColumns.
enum class MainControl {
    // The data frame on the left.
    DataFrame,
    DoseCountLabel,
    DoseCount,
    DoseCountPrompt,
    DoseHeading,
    SampleSizeHeading,
    DeadCountHeading,
    DoseGrid,  // the grid of dose rows: a box for each dose, n and r
    ControlRowLabel,
    GridQuotation,  // shares the place of the grid's last rows
    LD10Label,
    LD10Level,
    LD10,
    LD50Label,
    LD50Level,
    LD50,
    LD90Label,
    LD90Level,
    LD90,
    ReadDataFile,
    UseTheseData,
    Run,
    Messages,
    // The chart frame on the right.
    ChartFrame,
    GreetingLabel,
    Instructions,  // the steps to follow, or why a Run stopped
    StartUpPicture,
    Chart,
    // The results and buttons below the chart frame.
    ButtonFrame,
    MortalityDoseChart,
    ProbitDoseChart,
    ProbitMortalityChart,
    LargeGraph,
    PrintWindow,
    TableOfResults,
    InterceptLabel,
    Intercept,
    SlopeLabel,
    Slope,
    DegreesOfFreedomLabel,
    DegreesOfFreedom,
    ChiSquareLabel,
    ChiSquare,
    HeterogeneityLabel,
    HeterogeneityFactor,
    GWarning,
    SaveOutputFiles,
    OutputFile,
    HowTo,
    References,
    Quit,
    Quiz,
    StudentData,
    BootstrapRegression,  // not part of this program: always disabled
    BootstrapProbit,      // not part of this program: always disabled
    SampleRoster,
    DateAndTime,
    CompareStrains,   // opens the window "Compare strains"
    DiagnosticTests,  // opens the window "Diagnostic tests"
    // The two timers: the clock with the blinking number of doses, and the
    // blinking g warning.
    ClockTimer,
    WarningTimer,
};

// What the prompt under the number of doses says until a data file is read.
inline constexpr const char* kDoseCountPrompt =
    "Enter number of doses (including the control, i.e., dose 0) in the above box, then press "
    "Enter to continue.";

using MainControlName = ControlName<MainControl>;

inline constexpr MainControlName kMainControls[] = {
    {MainControl::DataFrame, "Frame3", " Data "},
    {MainControl::DoseCountLabel, "Label3", "Number of doses (including the control) ="},
    {MainControl::DoseCount, "txtN0", "", "Number of doses"},
    {MainControl::DoseCountPrompt, "Label22", kDoseCountPrompt},
    {MainControl::DoseHeading, "lblDose", "Dose"},
    {MainControl::SampleSizeHeading, "lblN", "n"},
    {MainControl::DeadCountHeading, "lblDead", "R (dead)"},
    {MainControl::DoseGrid, "grdDoseRows", "", "Dose rows"},
    {MainControl::ControlRowLabel, "Label4", "(Control)"},
    {MainControl::GridQuotation, "lblQuote",
     "No matter how severe the winter, the joys of spring are sure to follow.", "", "Quotation"},
    {MainControl::LD10Label, "lblLD10", "LD"},
    {MainControl::LD10Level, "lblLD10sub", "10"},
    {MainControl::LD10, "txtLD10", "", "LD10"},
    {MainControl::LD50Label, "lblLD50", "LD"},
    {MainControl::LD50Level, "lblLD50sub", "50"},
    {MainControl::LD50, "Text6", "", "LD50"},
    {MainControl::LD90Label, "lblLD90", "LD"},
    {MainControl::LD90Level, "lblLD90sub", "90"},
    {MainControl::LD90, "Text7", "", "LD90"},
    {MainControl::ReadDataFile, "Command10", "File", "Input data from a file"},
    {MainControl::UseTheseData, "Command12", "Use these data", "Use these data"},
    {MainControl::Run, "Command2", "Run", "Run"},
    {MainControl::Messages, "Label24", "", "", "Quotation and messages"},
    {MainControl::ChartFrame, "fraGraph"},
    {MainControl::GreetingLabel, "Label13", "", "", "Greeting"},
    {MainControl::Instructions, "Label14"},
    {MainControl::StartUpPicture, "ImageBehappy", "",
     "Start-up picture: Be happy! Click the picture to begin"},
    {MainControl::Chart, "Chart1", "", "Chart"},
    {MainControl::ButtonFrame, "fraButtons"},
    {MainControl::MortalityDoseChart, "Command3", "Mortality-dose", "Mortality-dose chart"},
    {MainControl::ProbitDoseChart, "Command5", "Probit-dose", "Probit-dose chart"},
    {MainControl::ProbitMortalityChart, "cmdPMcurve", "Probit-mort.", "Probit-mortality curve"},
    {MainControl::LargeGraph, "Command6", "L", "Large graph"},
    {MainControl::PrintWindow, "Command7", "P", "Print this page"},
    {MainControl::TableOfResults, "Command4", "Table", "Table of results"},
    {MainControl::InterceptLabel, "lblA", "a ="},
    {MainControl::Intercept, "Text4", "", "Intercept a"},
    {MainControl::SlopeLabel, "lblB", "b ="},
    {MainControl::Slope, "Text5", "", "Slope b"},
    {MainControl::DegreesOfFreedomLabel, "lblDf", "df ="},
    {MainControl::DegreesOfFreedom, "Text9", "", "Degrees of freedom"},
    {MainControl::ChiSquareLabel, "Image2", "\u03c7\u00b2 =", "Chi-square"},
    {MainControl::ChiSquare, "Text8", "", "Chi-square"},
    {MainControl::HeterogeneityLabel, "lblHeterogeneity", "Heterogeneity factor ="},
    {MainControl::HeterogeneityFactor, "Text1", "", "Heterogeneity factor"},
    {MainControl::GWarning, "Text2", "", "g warning"},
    {MainControl::SaveOutputFiles, "cmdSave", "Save output", "Save output"},
    {MainControl::OutputFile, "txtOutputFile", "", "Output file"},
    {MainControl::HowTo, "Command8", "How", "How to"},
    {MainControl::References, "Command11", "References", "References"},
    {MainControl::Quit, "Command1", "Quit", "Quit"},
    {MainControl::Quiz, "Command9", "", "Quiz"},
    {MainControl::StudentData, "cmdCreateStudentData", "", "Create student data files"},
    {MainControl::BootstrapRegression, "cmdBootstrap", "Bootstrap reg.", "Bootstrap reg."},
    {MainControl::BootstrapProbit, "cmdBT", "Boot. mort. to probit", "Boot. mort. to probit"},
    {MainControl::SampleRoster, "List1", "", "Sample class roster"},
    {MainControl::DateAndTime, "Label6", "", "", "Date and time"},
    {MainControl::CompareStrains, "cmdCompare", "Compare", "Compare strains"},
    {MainControl::DiagnosticTests, "cmdDiagnostic", "Tests", "Diagnostic tests"},
    {MainControl::ClockTimer, "Timer1"},
    {MainControl::WarningTimer, "Timer2"},
};
static_assert(InRoleOrder(kMainControls), "each role once, in the order of MainControl");
static_assert(std::size(kMainControls) == static_cast<std::size_t>(MainControl::WarningTimer) + 1);

constexpr const MainControlName& Control(MainControl role) {
    return kMainControls[static_cast<std::size_t>(role)];
}

// The window's size and the place of each control, in twips: the frames in
// the window, every other control in its frame (the picture is centred on
// its place; the timers have none). The window's places are fixed: the same
// on every screen, scrolled where a screen is too small (ui/window_fit.h).
inline constexpr TwipsRect kMainWindowSize = {0, 0, 17535, 10620};
using MainControlPlace = ControlPlace<MainControl>;
inline constexpr MainControlPlace kMainPlaces[] = {
    {MainControl::DataFrame, {120, 120, 6360, 10380}},
    {MainControl::DoseCountLabel, {120, 390, 4500, 330}},
    {MainControl::DoseCount, {4680, 330, 960, 420}},
    {MainControl::DoseCountPrompt, {120, 840, 6120, 600}},
    {MainControl::DoseHeading, {600, 1500, 1800, 270}},
    {MainControl::SampleSizeHeading, {2520, 1500, 1350, 270}},
    {MainControl::DeadCountHeading, {3990, 1500, 1350, 270}},
    {MainControl::DoseGrid, {600, 1800, 4740, 4125}},
    {MainControl::ControlRowLabel, {5430, 1800, 870, 345}},
    {MainControl::GridQuotation, {120, 4425, 6120, 1470}},
    {MainControl::LD10Label, {600, 6000, 330, 360}},
    {MainControl::LD10Level, {930, 6120, 330, 255}},
    {MainControl::LD10, {1320, 6000, 2550, 360}},
    {MainControl::LD50Label, {600, 6420, 330, 360}},
    {MainControl::LD50Level, {930, 6540, 330, 255}},
    {MainControl::LD50, {1320, 6420, 2550, 360}},
    {MainControl::LD90Label, {600, 6840, 330, 360}},
    {MainControl::LD90Level, {930, 6960, 330, 255}},
    {MainControl::LD90, {1320, 6840, 2550, 360}},
    {MainControl::ReadDataFile, {120, 7350, 1650, 450}},
    {MainControl::UseTheseData, {1890, 7350, 2250, 450}},
    {MainControl::Run, {4260, 7350, 1980, 450}},
    {MainControl::Messages, {120, 7920, 6120, 2340}},
    {MainControl::ChartFrame, {6600, 120, 10815, 7575}},
    {MainControl::GreetingLabel, {120, 240, 10455, 840}},
    {MainControl::Instructions, {120, 1140, 10455, 6180}},
    {MainControl::StartUpPicture, {120, 1140, 10455, 6180}},
    {MainControl::Chart, {120, 240, 10455, 7200}},
    {MainControl::ButtonFrame, {6600, 7800, 10815, 2700}},
    {MainControl::MortalityDoseChart, {120, 150, 1680, 420}},
    {MainControl::ProbitDoseChart, {1890, 150, 1500, 420}},
    {MainControl::ProbitMortalityChart, {3480, 150, 1500, 420}},
    {MainControl::LargeGraph, {5070, 150, 480, 420}},
    {MainControl::PrintWindow, {5640, 150, 480, 420}},
    {MainControl::TableOfResults, {6210, 150, 1050, 420}},
    {MainControl::InterceptLabel, {120, 690, 390, 360}},
    {MainControl::Intercept, {540, 690, 1875, 360}},
    {MainControl::SlopeLabel, {2535, 690, 390, 360}},
    {MainControl::Slope, {2955, 690, 1875, 360}},
    {MainControl::DegreesOfFreedomLabel, {4950, 690, 450, 360}},
    {MainControl::DegreesOfFreedom, {5430, 690, 600, 360}},
    {MainControl::ChiSquareLabel, {120, 1140, 450, 360}},
    {MainControl::ChiSquare, {600, 1140, 1875, 360}},
    {MainControl::HeterogeneityLabel, {2595, 1140, 2100, 360}},
    {MainControl::HeterogeneityFactor, {4725, 1140, 1875, 360}},
    {MainControl::GWarning, {120, 1590, 3750, 360}},
    {MainControl::SaveOutputFiles, {120, 2100, 1500, 420}},
    {MainControl::OutputFile, {1710, 2130, 5640, 360}},
    {MainControl::HowTo, {7500, 150, 900, 420}},
    {MainControl::References, {8460, 150, 1320, 420}},
    {MainControl::Quit, {9840, 150, 795, 420}},
    {MainControl::Quiz, {7500, 690, 600, 600}},
    {MainControl::StudentData, {8190, 690, 600, 600}},
    {MainControl::BootstrapRegression, {3990, 1575, 1380, 390}},
    {MainControl::BootstrapProbit, {5430, 1575, 1920, 390}},
    {MainControl::SampleRoster, {7500, 1380, 3135, 1200}},
    {MainControl::DateAndTime, {8880, 690, 1755, 600}},
    {MainControl::CompareStrains, {6150, 660, 1200, 420}},
    {MainControl::DiagnosticTests, {6690, 1110, 660, 420}},
    {MainControl::ClockTimer, {0, 0, 0, 0}},
    {MainControl::WarningTimer, {0, 0, 0, 0}},
};
static_assert(InRoleOrder(kMainPlaces), "each role once, in the order of MainControl");
static_assert(std::size(kMainPlaces) == std::size(kMainControls));

constexpr const TwipsRect& PlaceOf(MainControl role) {
    return kMainPlaces[static_cast<std::size_t>(role)].place;
}

// The three columns of the grid of dose rows (DoseGrid), rows 0 (the
// control) to 10, left to right: what a screen reader calls a column's boxes
// before the row ("Dose, row 3"), and where they stand in the data frame, in
// twips, as their headings do. The rows are kGridRowPitch apart, each box
// kGridBoxHeight high.
struct GridColumnName {
    DoseRowValue value;
    const char* spokenName;
    int left;
    int width;
};

inline constexpr GridColumnName kGridColumns[] = {
    {DoseRowValue::Dose, "Dose", 600, 1800},
    {DoseRowValue::SampleSize, "Number tested", 2520, 1350},
    {DoseRowValue::DeadCount, "Number dead", 3990, 1350},
};
inline constexpr int kGridRowPitch = 375;
inline constexpr int kGridBoxHeight = 345;
