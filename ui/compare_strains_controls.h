#pragma once

#include <cstddef>
#include <iterator>

#include "ui/control_names.h"

// The controls of the window "Compare strains" by role, in the order of the
// window's Tab order; the two labels that show messages come last. The window
// makes each from its entry here and its tests find them through it. Each
// caption's "&" marks its Alt key; the accessible names go without it.
enum class CompareControl {
    AddFiles,
    AddTable,
    AddMainData,
    Remove,
    RemoveAll,
    UndoRemove,
    MoveUp,
    MoveDown,
    ReferenceLabel,
    Reference,
    LevelsLabel,
    Levels,
    ModelLabel,
    Model,
    FitLabel,
    Fit,
    HeterogeneityLabel,
    Heterogeneity,
    LimitsLabel,
    Limits,
    MeasureLabel,
    Measure,
    SynergistLabel,
    Synergist,
    Table,
    Tests,
    TestsView,
    Chart,
    ChartView,
    Save,
    SaveWorkbook,
    SaveDataFile,
    Print,
    MainForm,
    TableNote,
    Status,
};

// The captions of the button that switches the chart's view: it names the
// view it switches to. The accessible names are these without the "&".
inline constexpr const char* kShowMortalityView = "Mortality-dose &view";
inline constexpr const char* kShowLinesView = "Line &view";
// And of the button that switches the text area under the table between the
// tests and the limits of the selected dataset compared (or the reference's).
inline constexpr const char* kShowLimitsCompared = "Limi&ts compared";
inline constexpr const char* kShowTests = "&Tests";

using CompareControlName = ControlName<CompareControl>;

inline constexpr CompareControlName kCompareControls[] = {
    {CompareControl::AddFiles, "cmdAddFiles", "&Add files...", "Add data files"},
    {CompareControl::AddTable, "cmdAddTable", "Add a ta&ble...", "Add a table"},
    {CompareControl::AddMainData, "cmdAddMainData", "Add the main window's &data",
     "Add the main window's data"},
    {CompareControl::Remove, "cmdRemove", "R&emove", "Remove"},
    {CompareControl::RemoveAll, "cmdRemoveAll", "Rem&ove all", "Remove all"},
    {CompareControl::UndoRemove, "cmdUndoRemove", "U&ndo remove", "Undo remove"},
    {CompareControl::MoveUp, "cmdMoveUp", "Move &up", "Move up"},
    {CompareControl::MoveDown, "cmdMoveDown", "Move do&wn", "Move down"},
    {CompareControl::ReferenceLabel, "lblReference", "Referen&ce:"},
    {CompareControl::Reference, "cboReference", "", "Reference"},
    {CompareControl::LevelsLabel, "lblLevels", "&LD levels (%):"},
    {CompareControl::Levels, "txtLevels", "", "LD levels"},
    {CompareControl::ModelLabel, "lblModel", "&Model:"},
    {CompareControl::Model, "cboModel", "", "Model"},
    {CompareControl::FitLabel, "lblFit", "F&it:"},
    {CompareControl::Fit, "cboFit", "", "Fit"},
    // The captions of the conventions are presentation/convention_choices.h's
    // with an Alt key.
    {CompareControl::HeterogeneityLabel, "lblHeterogeneity", "Apply the &heterogeneity factor:"},
    {CompareControl::Heterogeneity, "cboHeterogeneity", "", "Apply the heterogeneity factor"},
    {CompareControl::LimitsLabel, "lblLimits", "Limits b&y:"},
    {CompareControl::Limits, "cboLimits", "", "Limits by"},
    {CompareControl::MeasureLabel, "lblMeasure", "Measu&re:"},
    {CompareControl::Measure, "cboMeasure", "", "Measure"},
    {CompareControl::SynergistLabel, "lblSynergist", "Syner&gist:"},
    {CompareControl::Synergist, "cboSynergist", "", "Synergist of the selected dataset"},
    {CompareControl::Table, "grdStrains", "", "Strains"},
    {CompareControl::Tests, "txtTests", "", "Tests"},
    {CompareControl::TestsView, "cmdTestsView", kShowLimitsCompared, "Limits compared"},
    {CompareControl::Chart, "chtStrains", "", "Chart of the strains"},
    {CompareControl::ChartView, "cmdChartView", kShowMortalityView, "Mortality-dose view"},
    {CompareControl::Save, "cmdSave", "&Save...", "Save"},
    {CompareControl::SaveWorkbook, "cmdSaveWorkbook", "Save as wor&kbook...", "Save as workbook"},
    {CompareControl::SaveDataFile, "cmdSaveDataFile", "E&xport as data file...",
     "Export the selected dataset as a data file"},
    {CompareControl::Print, "cmdPrint", "&Print", "Print"},
    {CompareControl::MainForm, "cmdMainform", "Main &form", "Main form"},
    {CompareControl::TableNote, "lblTableNote", ""},
    {CompareControl::Status, "lblStatus", ""},
};
static_assert(InRoleOrder(kCompareControls), "each role once, in the order of CompareControl");
static_assert(std::size(kCompareControls) == static_cast<std::size_t>(CompareControl::Status) + 1);

constexpr const CompareControlName& Control(CompareControl role) {
    return kCompareControls[static_cast<std::size_t>(role)];
}
