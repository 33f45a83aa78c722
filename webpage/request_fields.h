#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The page sends a request's argument as fields joined by control characters
// that no typed text or file name holds; these take them apart.

// The fields of `text` between the separators: an empty text is one empty field.
std::vector<std::string> SplitFields(std::string_view text, char separator);

// The whole number that `text` starts with (the page sends only whole
// numbers), or `otherwise` when it starts with none.
int IntegerOf(std::string_view text, int otherwise = -1);

// The field at `index`, or an empty text past the last field.
std::string FieldAt(const std::vector<std::string>& fields, std::size_t index);
