// The writing of XLSX workbooks by libxlsxwriter, in the workbooks' module
// (input/sheets_module.h), which the program loads on first use.
#include <map>
#include <string>
#include <vector>

#include <xlsxwriter.h>

#include "input/sheets_module.h"
#include "output/result_workbook.h"

extern "C" __attribute__((visibility("default"))) bool probit_write_workbook(
    const std::vector<ResultSheet>* sheets, const char* path, const char* folder, std::string* problem) {
    lxw_workbook_options options = {};
    options.tmpdir = const_cast<char*>(folder);
    lxw_workbook* workbook = workbook_new_opt(path, &options);
    if (!workbook) {
        *problem = "libxlsxwriter could not begin the workbook";
        return false;
    }
    lxw_doc_properties properties = {};
    properties.title = const_cast<char*>("Probit analysis: the results");
    properties.author = const_cast<char*>("probit-analysis");
    workbook_set_properties(workbook, &properties);
    lxw_format* header = workbook_add_format(workbook);
    format_set_bold(header);
    format_set_text_wrap(header);
    format_set_align(header, LXW_ALIGN_VERTICAL_TOP);
    std::map<std::string, lxw_format*> formats;
    const auto formatOf = [&](const std::string& code) {
        lxw_format*& format = formats[code];
        if (!format) {
            format = workbook_add_format(workbook);
            format_set_num_format(format, code.c_str());
        }
        return format;
    };
    for (const ResultSheet& sheet : *sheets) {
        lxw_worksheet* worksheet = workbook_add_worksheet(workbook, sheet.name.c_str());
        for (std::size_t c = 0; c < sheet.header.size(); ++c) {
            const auto column = static_cast<lxw_col_t>(c);
            if (c < sheet.widths.size())
                worksheet_set_column(worksheet, column, column, sheet.widths[c], nullptr);
            worksheet_write_string(worksheet, 0, column, sheet.header[c].c_str(), header);
        }
        worksheet_freeze_panes(worksheet, 1, 0);
        for (std::size_t r = 0; r < sheet.rows.size(); ++r) {
            const auto row = static_cast<lxw_row_t>(r + 1);
            for (std::size_t c = 0; c < sheet.rows[r].size(); ++c) {
                const SheetCell& cell = sheet.rows[r][c];
                const auto column = static_cast<lxw_col_t>(c);
                if (cell.kind == SheetCellKind::Text) {
                    worksheet_write_string(worksheet, row, column, cell.text.c_str(), nullptr);
                } else if (cell.kind == SheetCellKind::Number) {
                    worksheet_write_number(worksheet, row, column, cell.number, formatOf(cell.format));
                }
            }
        }
    }
    const lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR) {
        *problem = std::string("libxlsxwriter could not write the workbook: ") + lxw_strerror(closed);
        return false;
    }
    return true;
}
