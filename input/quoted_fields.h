#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

// Lines of comma-separated fields, as data files and class rosters hold them.

// The longest line of a data file or roster, in bytes without its end. Real
// lines hold a few dozen; the bound keeps a line of millions of commas from
// becoming millions of fields.
inline constexpr std::size_t kMaxLineLength = 4096;

enum class LineRead { Line, End, TooLong };

// Reads the next line without its end into `line`; End at the end of the
// input. CR LF, LF and a CR alone (older spreadsheet programs) all end a line.
// A UTF-8 byte-order mark at the start of the first line is dropped. A line of
// more than `maxLength` bytes is read up to its end but not kept: TooLong, and
// `line` holds its first `maxLength` bytes.
LineRead ReadTextLine(std::istream& in, std::string& line, bool firstLine,
                      std::size_t maxLength = kMaxLineLength);

// The text without the blanks and tabs at its start and end.
std::string TrimBlanks(const std::string& text);

// Splits one line (without its line end) into fields: fields are separated by
// commas, blanks around a field are ignored, and a field may be enclosed in
// double quotes, which are not part of its value and may enclose commas. A
// comma at the end of the line leaves an empty last field; a line of blanks
// gives no field. Returns what is wrong with the line ("a quoted field has no
// closing double quote.") or an empty text.
std::string SplitQuotedFieldLine(const std::string& line, std::vector<std::string>& fields);
