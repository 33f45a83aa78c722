#pragma once

#include <cstddef>
#include <iterator>

#include "ui/control_names.h"

// The controls of the window "Diagnostic tests" by role, in the order of the
// window's Tab order; the status label last. The window makes each from its
// entry here and its tests find them through it. Each caption's "&" marks
// its Alt key; the accessible names go without it.
enum class DiagnosticControl {
    AddFile,
    AddRow,
    RemoveRow,
    Clear,
    SchemeLabel,
    Scheme,
    Grid,
    Results,
    Figure,
    SchemeText,
    ReferenceFile,
    MainRun,
    LevelLabel,
    Level,
    TimesLabel,
    Times,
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
    Dose,
    Save,
    Print,
    MainForm,
    Status,
};

using DiagnosticControlName = ControlName<DiagnosticControl>;

inline constexpr DiagnosticControlName kDiagnosticControls[] = {
    {DiagnosticControl::AddFile, "cmdAddTestFile", "&Add file...", "Add a file of tests"},
    {DiagnosticControl::AddRow, "cmdAddRow", "Add ro&w", "Add a row"},
    {DiagnosticControl::RemoveRow, "cmdRemoveRow", "R&emove row", "Remove the row"},
    {DiagnosticControl::Clear, "cmdClearTests", "C&lear", "Clear every test"},
    {DiagnosticControl::SchemeLabel, "lblScheme", "S&cheme:"},
    {DiagnosticControl::Scheme, "cboScheme", "", "Scheme"},
    {DiagnosticControl::Grid, "grdTests", "", "Tests",
     "One test a row; batches as dead/exposed, such as 24/25 25/25"},
    {DiagnosticControl::Results, "grdResults", "", "Results"},
    {DiagnosticControl::Figure, "chtDiagnostic", "", "Figure of the tests"},
    {DiagnosticControl::SchemeText, "txtScheme", "", "Rules of the scheme"},
    {DiagnosticControl::ReferenceFile, "cmdReferenceFile", "&Reference file...",
     "Discriminating dose from a reference file"},
    {DiagnosticControl::MainRun, "cmdMainRun", "Main window's Ru&n",
     "Discriminating dose from the main window's Run"},
    {DiagnosticControl::LevelLabel, "lblDoseLevel", "LD le&vel (%):"},
    {DiagnosticControl::Level, "txtDoseLevel", "", "LD level"},
    {DiagnosticControl::TimesLabel, "lblTimes", "&Times:"},
    {DiagnosticControl::Times, "txtTimes", "", "Times the lethal dose"},
    {DiagnosticControl::ModelLabel, "lblDoseModel", "&Model:"},
    {DiagnosticControl::Model, "cboDoseModel", "", "Model"},
    {DiagnosticControl::FitLabel, "lblDoseFit", "F&it:"},
    {DiagnosticControl::Fit, "cboDoseFit", "", "Fit"},
    // The captions of the conventions are presentation/convention_choices.h's
    // with an Alt key.
    {DiagnosticControl::HeterogeneityLabel, "lblDoseHeterogeneity", "Apply the &heterogeneity factor:"},
    {DiagnosticControl::Heterogeneity, "cboDoseHeterogeneity", "", "Apply the heterogeneity factor"},
    {DiagnosticControl::LimitsLabel, "lblDoseLimits", "Limits &by:"},
    {DiagnosticControl::Limits, "cboDoseLimits", "", "Limits by"},
    {DiagnosticControl::MeasureLabel, "lblDoseMeasure", "Meas&ure:"},
    {DiagnosticControl::Measure, "cboDoseMeasure", "", "Measure"},
    {DiagnosticControl::Dose, "txtDiscriminatingDose", "", "Discriminating dose"},
    {DiagnosticControl::Save, "cmdSave", "&Save...", "Save"},
    {DiagnosticControl::Print, "cmdPrint", "&Print", "Print"},
    {DiagnosticControl::MainForm, "cmdMainform", "Main &form", "Main form"},
    {DiagnosticControl::Status, "lblStatus", ""},
};
static_assert(InRoleOrder(kDiagnosticControls), "each role once, in the order of DiagnosticControl");
static_assert(std::size(kDiagnosticControls) == static_cast<std::size_t>(DiagnosticControl::Status) + 1);

constexpr const DiagnosticControlName& Control(DiagnosticControl role) {
    return kDiagnosticControls[static_cast<std::size_t>(role)];
}
