#pragma once

#include <istream>
#include <string>
#include <vector>

#include "core/dataset.h"
#include "core/dose_row.h"

// The rows a data file gives: the control and 20 treatments; the reader's
// limit, not the dataset's.
inline constexpr int kMaxFileRows = 21;

// The message shown when a data file holds more than 21 rows; the first 21 are used.
inline constexpr const char* kTooManyTreatmentsMessage = "Number of treatments must <=20.";

// kTooManyTreatmentsMessage followed by the rows that were not read and how
// many rows the file has (an incomplete last row counted), counting the
// control as the first row: "... Rows 22 to 25 of 25 were not read."
std::string TooManyRowsWarning(int rowsInFile);

// A data file: three head fields (a description, then two that are read and
// ignored), then triples of dose, n and r, the first triple the control.
// Fields are separated by commas or line ends, blanks around a field are
// ignored and a field may be enclosed in double quotes. Blank lines are fine.
struct DataFileContents {
    std::string title;
    std::vector<DoseRow> rows;
    bool truncated = false;  // more than 21 rows were present; the rest is ignored
    int rowsInFile = 0;      // when truncated: the rows the file has, read or not
};

struct DataFileParse {
    DataFileContents contents;
    std::string error;  // names the file, the line and the problem; empty when read

    bool Ok() const { return error.empty(); }
};

// Parses and checks a data file's text. `fileName` only names the file in messages.
DataFileParse ParseDataFile(std::istream& in, const std::string& fileName);

// Base path of the output files: the path without its last 4 characters (the
// extension with its dot) when the file's own name is longer than 4 characters,
// otherwise the whole path, so outputs always stay beside the data file.
// Characters are whole UTF-8 characters (a byte that begins no valid sequence
// counts as one), so a name is never cut in the middle of a character.
std::string FileStemOf(const std::string& path);

// A data file read: its dataset (the rows read, the description of its
// head and its path as the source) and what to tell the user.
struct DataFileRead {
    std::string error;    // the file was refused: the dataset is empty
    std::string warning;  // TooManyRowsWarning when rows were left out
    Dataset dataset;

    bool Ok() const { return error.empty(); }
    // The rows read, the control counted.
    int RowsRead() const { return Ok() ? static_cast<int>(dataset.treated.size()) + 1 : 0; }
};

// Reads a data file. Only a regular file of a few megabytes at most is read
// (see ReadSmallTextFile); at most kMaxFileRows rows of it.
DataFileRead ReadDataFile(const std::string& path);
