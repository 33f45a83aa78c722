#pragma once

#include <string>
#include <string_view>
#include <vector>

// The JSON the page's binding hands to the page: every answer of the compiled
// analysis is one JSON text, so that the page reads it with JSON.parse and
// nothing but strings crosses between the two.

// A JSON string of the text. Bytes that begin no valid UTF-8 sequence (a
// data file's description in another encoding) become U+FFFD, so that the
// answer is always valid JSON; the saved files keep their bytes, since they
// cross as bytes.
std::string JsonString(std::string_view text);

// A number as JSON: every digit a double needs to be read back the same;
// null when it is not a finite number.
std::string JsonNumber(double value);

std::string JsonArray(const std::vector<std::string>& items);
std::string JsonStringArray(const std::vector<std::string>& texts);

// An object built member by member, each value already JSON.
class JsonObject {
public:
    JsonObject& Raw(std::string_view key, std::string_view json);
    JsonObject& Text(std::string_view key, std::string_view text);
    JsonObject& Number(std::string_view key, double value);
    JsonObject& Integer(std::string_view key, long long value);
    JsonObject& Bool(std::string_view key, bool value);
    std::string Done() const { return text_ + "}"; }

private:
    std::string text_ = "{";
};
