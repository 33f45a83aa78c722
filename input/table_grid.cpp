#include "input/table_grid.h"

#include "core/message_text.h"

std::string ColumnLetters(int column) {
    std::string letters;
    for (int left = column + 1; left > 0; left = (left - 1) / 26) {
        letters.insert(letters.begin(), static_cast<char>('A' + (left - 1) % 26));
    }
    return letters;
}

std::string RowPlace(const CellGrid& grid, int row) {
    const std::string place = "row " + std::to_string(row);
    return grid.sheet.empty() ? place : "sheet " + Quoted(grid.sheet, kWholeText) + ", " + place;
}

std::string CellPlace(const CellGrid& grid, int row, int column) {
    return RowPlace(grid, row) + ", column " + ColumnLetters(column);
}

const TableCell& CellAt(const GridRow& row, int column) {
    static const TableCell empty;
    return column >= 0 && column < static_cast<int>(row.cells.size())
               ? row.cells[static_cast<std::size_t>(column)]
               : empty;
}
