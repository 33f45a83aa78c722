#pragma once

#include <string>
#include <string_view>
#include <vector>

// Tables for a spreadsheet or R: comma-separated records ended by CR LF, a
// point as decimal separator whatever the locale.

// One field: enclosed in double quotes, with each quote doubled, when it holds
// a comma, a double quote, a carriage return or a line feed; otherwise as it is.
std::string CsvField(std::string_view text);

// A text value (a file name, a description, a status) made safe for a
// spreadsheet: one that begins with '=', '+', '-', '@', a tab or a carriage
// return would be taken for a formula, so it gets a leading apostrophe, which
// makes it text. Numbers never
// pass through here; a negative number stays a number.
std::string CsvText(std::string_view text);

// A number with at most 15 significant digits; an empty field when the value
// is unavailable (not a finite number), so a spreadsheet reads it as missing.
std::string CsvNumber(double value);

// One record: each field through CsvField, joined by commas, ended by CR LF.
std::string CsvRecord(const std::vector<std::string>& fields);
