#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "input/table_grid.h"

// Which column of a table holds what: the roles a column can have, the
// header names the program recognises and proposes for them, the header row
// itself (found below a title block, over one row or two where merged cells
// head a group of columns), and the mapping as a text, the form of
// probit-batch --columns and of a mapping remembered for a set of headers:
// "population=Site,dose=Conc,tested=Total,dead=Dead".

enum class TableRole { Population, Insecticide, Dose, Tested, Alive, Dead, Percent, Replicate };
inline constexpr int kTableRoleCount = 8;

// The roles in their order, for loops.
inline constexpr std::array<TableRole, kTableRoleCount> kTableRoles = {
    TableRole::Population, TableRole::Insecticide, TableRole::Dose,    TableRole::Tested,
    TableRole::Alive,      TableRole::Dead,        TableRole::Percent, TableRole::Replicate};

// The role's word in a mapping's text: "population", "insecticide", "dose",
// "tested", "alive", "dead", "percent", "replicate".
const char* TableRoleKey(TableRole role);
// The role as the column dialog names it: "Population", "Insecticide",
// "Dose", "Number tested", "Number alive", "Number dead", "Percent
// mortality", "Replicate".
const char* TableRoleName(TableRole role);

// The column of each role, from 0 (column A); -1 for none.
struct ColumnMapping {
    std::array<int, kTableRoleCount> columns = {-1, -1, -1, -1, -1, -1, -1, -1};

    int At(TableRole role) const { return columns[static_cast<std::size_t>(role)]; }
    void Set(TableRole role, int column) { columns[static_cast<std::size_t>(role)] = column; }
    bool Has(TableRole role) const { return At(role) >= 0; }
    bool operator==(const ColumnMapping&) const = default;
};

// The role a header names, as the program proposes it: "Conc", "Dose
// (mg/L)" a dose; "Total", "N", "Tested" the number tested; "Dead",
// "Killed" the number dead; "Alive", "Survivors" the number alive;
// "Mortality (%)", "% dead" the percent mortality; "Strain", "Site",
// "Population" the population; "Insecticide", "Compound" the insecticide;
// "Rep", "Replicate", "Batch" the replicate. None for a header that names
// something else, also for a corrected mortality or a log dose, which are
// not what the program reads.
std::optional<TableRole> RecognisedRole(std::string_view header);

// The mapping the program proposes for the columns' names: each role's first
// recognised column, the number alive only without the number tested and the
// percent only without the number dead.
ColumnMapping ProposeMapping(const std::vector<std::string>& names);

// Why the mapping cannot read datasets, in a sentence: a population and a
// dose are needed, the number tested or alive, the number dead or the
// percent mortality (which needs the number tested), no column twice.
// Empty when it can.
std::string MappingProblem(const ColumnMapping& mapping, const std::vector<std::string>& names);

// The column as messages name it: "D (Dead)", or "D" without a name.
std::string ColumnName(const std::vector<std::string>& names, int column);

// The mapping as a text, the mapped roles in their order by their columns'
// names ("population=Site,dose=Conc"), a name with a comma, an equals sign or
// a double quote in double quotes; a column without a name by its letters.
std::string MappingText(const ColumnMapping& mapping, const std::vector<std::string>& names);

struct MappingParse {
    ColumnMapping mapping;
    std::vector<std::string> named;  // the header names the text gives, in order
    std::string problem;             // why the text is no mapping for these names; empty when read
};
// Reads a mapping's text for the columns' names (matched whatever their case).
// With no names, only the text's form is checked and `named` given.
MappingParse ParseMappingText(std::string_view text, const std::vector<std::string>& names);

// What a remembered mapping is kept under: the header's names, in order.
std::string HeaderSetKey(const std::vector<std::string>& names);

// The header of a table: its row, one or two rows, and each column's name.
struct TableHeader {
    int row = 0;                     // the sheet's row of the header (the first of two)
    int rows = 1;                    // 2 when merged cells head groups of columns over names below them
    int firstDataIndex = 0;          // the index in the grid's rows of the first row below the header
    std::vector<std::string> names;  // each column's name, trimmed; empty for a column without one

    bool operator==(const TableHeader&) const = default;
};

struct HeaderFind {
    TableHeader header;
    std::string error;  // no header found: names the file and what a header is

    bool Ok() const { return error.empty(); }
};

// The header among the first kMostHeadRows rows: with `named` names (those
// of a mapping's text) the first row that holds them all; otherwise the first
// row whose recognised names make a mapping; failing that, the first row of
// two or more texts and no number, for the user to map. The rows above it are
// the title block, which is not read.
HeaderFind FindTableHeader(const CellGrid& grid, const std::vector<std::string>& named = {});
