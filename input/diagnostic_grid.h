#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/diagnostic_test.h"

// The grid of the window "Diagnostic tests": one row per test, its batches
// typed as dead/exposed, one batch after another ("24/25 25/25 23/25 25/25",
// blanks, commas or semicolons between them). A row is read as the CSV
// table's rows are, every fault named by its row and column.
enum class DiagnosticGridColumn {
    Population,
    Insecticide,
    Dose,
    Date,
    Site,
    Treated,
    Control,
    Synergist,
    SynergistTreated,
    SynergistControl,
};
inline constexpr int kDiagnosticGridColumns = 10;
// The columns' names, as the grid's header and its messages give them.
inline constexpr const char* kDiagnosticGridNames[kDiagnosticGridColumns] = {
    "Population", "Insecticide", "Dose",      "Date",           "Site",
    "Treated",    "Control",     "Synergist", "With synergist", "Synergist control"};

using DiagnosticGridRow = std::array<std::string, kDiagnosticGridColumns>;

struct DiagnosticGridRead {
    std::optional<DiagnosticTest> test;  // none when the row is empty or refused
    std::vector<std::string> problems;   // "Row 3, column Treated: ..."
    bool empty = false;                  // every cell blank: not a test
};

// Reads the grid's row `rowNumber` (from 1).
DiagnosticGridRead ReadDiagnosticGridRow(const DiagnosticGridRow& row, int rowNumber);

// Batches as the grid shows them: "24/25 25/25".
std::string BatchesText(const std::vector<Batch>& batches);

// The grid's row of a test.
DiagnosticGridRow DiagnosticGridRowOf(const DiagnosticTest& test);
