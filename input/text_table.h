#pragma once

#include <string>
#include <string_view>

#include "input/table_grid.h"

// CSV and TSV files as spreadsheet programs of many countries write them: the
// fields separated by commas, semicolons (where the comma is the decimal
// separator), tabs or vertical bars, whichever the file uses; a field may be
// enclosed in double quotes (a quote inside doubled), which may hold the
// separator and line ends; lines end with CR LF, LF or CR. The text is UTF-8,
// with or without a byte-order mark, UTF-16 with its mark (or without it,
// recognised by its zero bytes), or, when it is not valid UTF-8, Latin-1 (with
// the Windows code page's letters and signs at 0x80 to 0x9F, where Latin-1
// has only control codes), all given as UTF-8. Every field is a text cell:
// which texts are numbers, and with which decimal separator, the datasets'
// reader decides from the whole table.

enum class TextEncoding { Utf8, Utf8WithMark, Utf16LittleEndian, Utf16BigEndian, Latin1 };

// The encoding's name, as the program says it: "UTF-8", "Latin-1" ...
const char* TextEncodingName(TextEncoding encoding);

struct DecodedText {
    std::string text;  // UTF-8, without a byte-order mark
    TextEncoding encoding = TextEncoding::Utf8;
    std::string
        problem;  // why the bytes are no text ("holds a NUL byte at byte 12"); empty when decoded
};
DecodedText DecodeTableText(std::string_view bytes);

struct TextTableRead {
    CellGrid grid;
    char delimiter = ',';
    TextEncoding encoding = TextEncoding::Utf8;
    std::string error;  // names the file, the row and why; empty when read

    bool Ok() const { return error.empty(); }
};

// Reads the bytes of a CSV or TSV file named `fileName` in messages, its
// fields separated by `delimiter`, or, when it is 0, by the separator the file
// uses (and a text that none of them splits is refused).
TextTableRead ParseTextTable(std::string_view bytes, const std::string& fileName, char delimiter = 0);
