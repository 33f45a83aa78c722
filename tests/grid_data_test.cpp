#include "input/grid_data.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace {

std::vector<GridRowTexts> ExampleGrid() {
    std::vector<GridRowTexts> grid = ExampleGridRows();
    // Pads the example with empty rows. The vector has eleven entries although row 9 is the last
    // allowed, so the limit does not follow from its size.
    grid.resize(11);
    return grid;
}

}  // namespace

TEST(GridData, ReadsTheRowsTheNumberOfDosesSelects) {
    GridRead read = ReadGridRows(ExampleGrid(), 6);
    ASSERT_TRUE(read.Ok()) << read.error;
    ASSERT_EQ(read.rows.size(), 6u);
    EXPECT_EQ(read.rows[5].dose, 10.2);
    EXPECT_EQ(read.rows[0].sampleSize, 49);

    // 4.5 - 1 rounds halves to even: rows 0..4.
    EXPECT_EQ(ReadGridRows(ExampleGrid(), 4.5).rows.size(), 5u);
    // The result is a row index, not a count: 3.5 - 1 = 2.5 rounds to 2, which selects three rows.
    EXPECT_EQ(LastGridRow(3.5), 2);
    EXPECT_EQ(LastGridRow(10), 9);
}

TEST(GridData, RefusesTextThatIsNotWhollyANumber) {
    const struct {
        int row;
        int column;
        const char* text;
        const char* message;
    } cases[] = {
        {2, 0, "2,6", "Row 2: dose '2,6' is not a number; use a point as decimal separator."},
        {1, 1, "12abc", "Row 1: n '12abc' is not a number."},
        {0, 2, "", "Row 0 (control): r is empty."},
        {5, 2, " ", "Row 5: r is empty."},
        {3, 0, "1e400",
         "Row 3: dose '1e400' is out of range: too large or too close to 0 to compute with."},
        {0, 1, "1E-400",
         "Row 0 (control): n '1E-400' is out of range: too large or too close to 0 to compute with."},
    };
    for (const auto& c : cases) {
        std::vector<GridRowTexts> grid = ExampleGrid();
        std::string* box[] = {&grid[c.row].dose, &grid[c.row].sampleSize, &grid[c.row].deadCount};
        *box[c.column] = c.text;
        GridRead read = ReadGridRows(grid, 6);
        EXPECT_EQ(read.error, c.message);
        EXPECT_TRUE(read.rows.empty());
    }
}

TEST(GridData, ReadsTheRowsSelectedUpToRow9) {
    // Ten filled rows, 0 to 9.
    std::vector<GridRowTexts> grid = ExampleGrid();
    for (int row = 6; row < 10; ++row) grid[row] = {std::to_string(row * 3), "50", "45"};
    const struct {
        double doseCount;
        std::size_t rowsRead;  // 0: refused, the rows run past row 9
    } cases[] = {
        {10.4, 10},                              // 9.4 rounds to 9
        {10, 10},   {4, 4},  {3.5, 3},           // 2.5 rounds to 2
        {3, 3},     {1, 1},  {0, 1},   {-4, 1},  // the control is always read
        {10.5, 0},                               // 9.5 rounds to 10, past the grid
        {11, 0},    {12, 0},
    };
    for (const auto& c : cases) {
        GridRead read = ReadGridRows(grid, c.doseCount);
        EXPECT_EQ(read.rows.size(), c.rowsRead) << c.doseCount;
        EXPECT_EQ(read.Ok(), c.rowsRead > 0) << c.doseCount << ": " << read.error;
        EXPECT_EQ(GridHoldsRows(c.doseCount), c.rowsRead > 0) << c.doseCount;
    }
    EXPECT_EQ(ReadGridRows(grid, 12).error,
              "The number of doses (12) selects rows 0 to 11, but the grid holds rows 0 to 9 only. "
              "Enter 10 doses or fewer and press Enter, or read the data from a data file.");
}
