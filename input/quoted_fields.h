#pragma once

#include <istream>
#include <string>
#include <vector>

// Lines of comma-separated fields, as data files and class rosters hold them.

// Reads the next line without its end into `line`; false at the end of the
// input. CR LF, LF and a CR alone (older spreadsheet programs) all end a line.
// A UTF-8 byte-order mark at the start of the first line is dropped.
bool ReadTextLine(std::istream& in, std::string& line, bool firstLine);

// The text without the blanks and tabs at its start and end.
std::string TrimBlanks(const std::string& text);

// Splits one line (without its line end) into fields: fields are separated by
// commas, blanks around a field are ignored, and a field may be enclosed in
// double quotes, which are not part of its value and may enclose commas. A
// comma at the end of the line leaves an empty last field; a line of blanks
// gives no field. Returns what is wrong with the line ("a quoted field has no
// closing double quote.") or an empty text.
std::string SplitQuotedFieldLine(const std::string& line, std::vector<std::string>& fields);
