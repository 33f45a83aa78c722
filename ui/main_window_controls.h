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
    CompareStrains,  // opens the window "Compare strains"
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
    {MainControl::ClockTimer, "Timer1"},
    {MainControl::WarningTimer, "Timer2"},
};
static_assert(InRoleOrder(kMainControls), "each role once, in the order of MainControl");
static_assert(std::size(kMainControls) == static_cast<std::size_t>(MainControl::WarningTimer) + 1);

constexpr const MainControlName& Control(MainControl role) {
    return kMainControls[static_cast<std::size_t>(role)];
}

// The three columns of the grid of dose rows (DoseGrid), rows 0 (the
// control) to 10, left to right: what a screen reader calls a column's boxes
// before the row ("Dose, row 3").
struct GridColumnName {
    DoseRowValue value;
    const char* spokenName;
};

inline constexpr GridColumnName kGridColumns[] = {
    {DoseRowValue::Dose, "Dose"},
    {DoseRowValue::SampleSize, "Number tested"},
    {DoseRowValue::DeadCount, "Number dead"},
};
