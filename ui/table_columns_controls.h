#pragma once

#include <cstddef>
#include <iterator>

#include "input/table_columns.h"
#include "ui/control_names.h"

// The controls of the column dialog ("Columns of a table") by role, in the
// order of its Tab order; the labels that show what was read come last. Each
// role of a column (TableRole) has its label and box, in the order of
// kTableRoles.
enum class TableColumnsControl {
    SheetLabel,
    Sheet,
    Preview,
    PopulationLabel,
    Population,
    InsecticideLabel,
    Insecticide,
    DoseLabel,
    Dose,
    TestedLabel,
    Tested,
    AliveLabel,
    Alive,
    DeadLabel,
    Dead,
    PercentLabel,
    Percent,
    ReplicateLabel,
    Replicate,
    ReplicatesLabel,
    Replicates,
    Read,
    Cancel,
    Where,
    Problem,
};

using TableColumnsControlName = ControlName<TableColumnsControl>;

inline constexpr TableColumnsControlName kTableColumnsControls[] = {
    {TableColumnsControl::SheetLabel, "lblSheet", "&Sheet:"},
    {TableColumnsControl::Sheet, "cboSheet", "", "Sheet"},
    {TableColumnsControl::Preview, "grdPreview", "", "The table's first rows"},
    {TableColumnsControl::PopulationLabel, "lblPopulation", "&Population:"},
    {TableColumnsControl::Population, "cboPopulation", "", "Population"},
    {TableColumnsControl::InsecticideLabel, "lblInsecticide", "&Insecticide:"},
    {TableColumnsControl::Insecticide, "cboInsecticide", "", "Insecticide"},
    {TableColumnsControl::DoseLabel, "lblDose", "&Dose:"},
    {TableColumnsControl::Dose, "cboDose", "", "Dose"},
    {TableColumnsControl::TestedLabel, "lblTested", "Number &tested:"},
    {TableColumnsControl::Tested, "cboTested", "", "Number tested"},
    {TableColumnsControl::AliveLabel, "lblAlive", "Number &alive:"},
    {TableColumnsControl::Alive, "cboAlive", "", "Number alive"},
    {TableColumnsControl::DeadLabel, "lblDead", "Number d&ead:"},
    {TableColumnsControl::Dead, "cboDead", "", "Number dead"},
    {TableColumnsControl::PercentLabel, "lblPercent", "Percent &mortality:"},
    {TableColumnsControl::Percent, "cboPercent", "", "Percent mortality"},
    {TableColumnsControl::ReplicateLabel, "lblReplicate", "Re&plicate:"},
    {TableColumnsControl::Replicate, "cboReplicate", "", "Replicate"},
    {TableColumnsControl::ReplicatesLabel, "lblReplicates", "Replicate &batches:"},
    {TableColumnsControl::Replicates, "cboReplicates", "", "Replicate batches"},
    {TableColumnsControl::Read, "cmdRead", "&Read the datasets", "Read the datasets"},
    {TableColumnsControl::Cancel, "cmdCancel", "Cancel"},
    {TableColumnsControl::Where, "lblWhere", ""},
    {TableColumnsControl::Problem, "lblProblem", ""},
};
static_assert(InRoleOrder(kTableColumnsControls), "each role once, in the order of TableColumnsControl");
static_assert(std::size(kTableColumnsControls) ==
              static_cast<std::size_t>(TableColumnsControl::Problem) + 1);

constexpr const TableColumnsControlName& Control(TableColumnsControl role) {
    return kTableColumnsControls[static_cast<std::size_t>(role)];
}

// The box of a column's role, and its label just before it.
constexpr TableColumnsControl BoxOfRole(TableRole role) {
    return static_cast<TableColumnsControl>(static_cast<int>(TableColumnsControl::Population) +
                                            2 * static_cast<int>(role));
}
