#pragma once

#include <string>
#include <vector>

#include "core/dataset.h"
#include "core/replicate_agreement.h"
#include "input/table_columns.h"
#include "input/table_grid.h"

// The bioassays of a table: each population (or population and insecticide)
// a dataset, as if it had a data file of its own. Every refused cell is named
// by sheet, row and column with why; a dataset with a refused cell is left
// out whole and listed, the others are kept. Nothing is guessed: a number with
// a comma that may be a decimal comma or a thousands separator, a percentage
// that is no whole number of insects, two rows of the same dose and replicate
// are refused.

// A dataset of a table has at most this many rows (the control's among them);
// the main window's grid and the data files keep their own limits.
inline constexpr int kMostDatasetRows = 200;
inline constexpr int kMostTableDatasets = 1000;
// The most insects a row may count: a typing slip (a row's number for its
// count) does not pass for a batch.
inline constexpr double kMostInsectsInRow = 1000000;

// How the rows of one dose become rows of the fit: each a row of its own,
// the textbook way (the heterogeneity chi-square then carries the variation
// between replicates), or summed into one.
enum class ReplicateRule { Separate, Pooled };

// One row of the table, read.
struct TableRowValues {
    int row = 0;  // the sheet's row
    double dose = 0;
    double tested = 0;
    double dead = 0;
    std::string replicate;  // empty without a replicate column

    bool operator==(const TableRowValues&) const = default;
};

struct TableDataset {
    std::string population;
    std::string insecticide;           // empty without one
    std::string label;                 // the population, or "population / insecticide"
    std::vector<TableRowValues> rows;  // in the table's order, the control's rows among them

    bool operator==(const TableDataset&) const = default;
};

// A dataset left out, with every fault found in it; rows that name no
// population are listed under an empty label.
struct RefusedDataset {
    std::string label;
    std::vector<int> rows;
    std::vector<std::string> problems;  // each names its cell: "row 7, column D (Dead): ..."
};

struct TableRead {
    std::string file;
    std::string sheet;
    TableHeader header;
    ColumnMapping mapping;
    std::vector<TableDataset> datasets;  // read whole, in the order of their first rows
    std::vector<RefusedDataset> refused;
    int dataRows = 0;           // rows of data below the header
    bool decimalComma = false;  // the table's numbers are written with a decimal comma
    std::string error;          // the table was refused whole: names it and why

    bool Ok() const { return error.empty(); }
};

// The label of a dataset: "Site A", or "Site A / Deltamethrin".
std::string TableDatasetLabel(const std::string& population, const std::string& insecticide);

// Reads the datasets of the rows below the header, by the mapping (which
// MappingProblem accepts).
TableRead ReadTableDatasets(const CellGrid& grid, const TableHeader& header,
                            const ColumnMapping& mapping);

// The bioassay of a dataset: its control rows summed into the control, its
// other rows in the order of their doses (the table's order within a dose),
// each a row of the fit or summed per dose. Its description is the label;
// its source the table's path.
Dataset DatasetOf(const TableDataset& dataset, ReplicateRule rule, const std::string& source);

// The rows of a dataset as batches for the test of agreement between
// replicates (TestReplicateAgreement).
std::vector<DoseRow> BatchesOf(const TableDataset& dataset);

// The datasets of a grid by a mapping's text (ParseMappingText), or, for an
// empty text, by the mapping the program proposes for the header it finds:
// the header, the mapping and the datasets, or why none can be read.
TableRead ReadGridDatasets(const CellGrid& grid, std::string_view mappingText);
