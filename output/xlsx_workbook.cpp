#include "output/xlsx_workbook.h"

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/message_text.h"
#include "input/sheets_support.h"

namespace {

// A private folder for the workbook's file (libxlsxwriter writes to a path only),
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
    std::string problem;
    const SheetsSupport* support = LoadSheetsSupport(&problem);
    if (!support) {
        made.error = "writing workbooks is not available: " + problem;
        return made;
    }
    PrivateFolder folder;
    if (folder.Path().empty()) {
        made.error = "no private folder for the workbook could be made: " + folder.Problem();
        return made;
    }
    const std::string file = folder.Path() + "/workbook.xlsx";
    if (!support->writeWorkbook(&sheets, file.c_str(), folder.Path().c_str(), &made.error)) return made;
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
