#include "input/dataset_file.h"

#include <sstream>

#include "core/message_text.h"
#include "input/data_file_reader.h"
#include "input/small_text_file.h"

DatasetFileRead ReadDatasetFile(const std::string& path) {
    DatasetFileRead read;
    SmallFileRead file = ReadSmallTextFile(path);
    if (!file.Ok()) {
        read.error = std::string(file.openFailed ? "Cannot open" : "Cannot read") + " the data file '" +
                     EscapedForMessage(path) + "': " + file.problem + ".";
        return read;
    }
    std::istringstream in(std::move(file.text));
    const DataFileParse parse = ParseDataFile(in, path);
    if (!parse.Ok()) {
        read.error = parse.error;
        return read;
    }
    if (parse.contents.truncated) read.warning = TooManyRowsWarning(parse.contents.rowsInFile);
    read.dataset = DatasetOfRows(parse.contents.rows, parse.contents.title, path);
    return read;
}
