#include "output/xlsx_workbook.h"

// The web build: the page writes the workbook from the sheets itself.

bool WritesWorkbooks() {
    return false;
}

WorkbookBytes XlsxOfSheets(const std::vector<ResultSheet>&) {
    return {"", "this build writes no workbook; the page does"};
}
