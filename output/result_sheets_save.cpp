#include "output/xlsx_workbook.h"

#include "core/message_text.h"
#include "output/file_set_writer.h"

std::string SaveResultSheets(const std::string& path, const std::vector<ResultSheet>& sheets,
                             bool csvFiles, const InputFiles* inputs) {
    FileSetWriter writer;
    writer.SetInputFiles(inputs);
    if (!path.empty()) {
        WorkbookBytes workbook = XlsxOfSheets(sheets);
        if (!workbook.Ok())
            return "The workbook " + Quoted(path, kWholeText) + " was not saved: " + workbook.error +
                   ".";
        writer.Add(path, std::move(workbook.bytes));
    }
    if (csvFiles) {
        for (const ResultSheet& sheet : sheets)
            writer.Add(SheetCsvPath(path, sheet.name), SheetCsv(sheet));
    }
    return writer.Commit();
}
