#include "output/xlsx_workbook.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <xlsxwriter.h>

#include "core/message_text.h"
#include "output/file_set_writer.h"

namespace {

// A private folder for libxlsxwriter's file (it writes to a path only),
// removed with everything in it.
class PrivateFolder {
public:
    PrivateFolder() {
        std::error_code error;
        std::string pattern =
            (std::filesystem::temp_directory_path(error) / "probit-workbook-XXXXXX").string();
        if (error) pattern = "/tmp/probit-workbook-XXXXXX";
        if (::mkdtemp(pattern.data()))
            path_ = pattern;
        else
            problem_ = SystemErrorText(errno);
    }
    ~PrivateFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    const std::string& Path() const { return path_; }
    const std::string& Problem() const { return problem_; }

private:
    std::string path_;
    std::string problem_;
};

}  // namespace

bool WritesWorkbooks() {
    return true;
}

WorkbookBytes XlsxOfSheets(const std::vector<ResultSheet>& sheets) {
    WorkbookBytes made;
    PrivateFolder folder;
    if (folder.Path().empty()) {
        made.error = "no private folder for the workbook could be made: " + folder.Problem();
        return made;
    }
    const std::string file = folder.Path() + "/workbook.xlsx";
    lxw_workbook_options options = {};
    options.tmpdir = const_cast<char*>(folder.Path().c_str());
    lxw_workbook* workbook = workbook_new_opt(file.c_str(), &options);
    if (!workbook) {
        made.error = "libxlsxwriter could not begin the workbook";
        return made;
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
    for (const ResultSheet& sheet : sheets) {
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
        made.error = std::string("libxlsxwriter could not write the workbook: ") + lxw_strerror(closed);
        return made;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
        made.error = "the workbook written could not be read back";
        return made;
    }
    made.bytes = bytes.str();
    return made;
}
