#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/test_support.h"

// Written files against their expected copies in tests/data/golden.

// The lines of a written file, each ended by CR LF (the last one possibly not).
inline std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Which lines (from 0) of a saved file carry the clock of the save: the
// report's date and time, the third line of a normal-curve file.
inline std::vector<std::size_t> ClockLineIndexes(const std::string& fileName) {
    const auto endsWith = [&](const std::string& end) {
        return fileName.size() >= end.size() &&
               fileName.compare(fileName.size() - end.size(), end.size(), end) == 0;
    };
    if (endsWith("-0_output.txt")) return {1, 2};
    if (fileName.find("Normal density") != std::string::npos) return {2};
    return {};
}

// The text with its line `index` (from 0, counted at line feeds) replaced by
// the same line of `source`; unchanged when either has fewer lines.
inline std::string WithLineOf(const std::string& text, const std::string& source, std::size_t index) {
    const auto bounds = [index](const std::string& s) -> std::pair<std::size_t, std::size_t> {
        std::size_t start = 0;
        for (std::size_t i = 0; i < index; ++i) {
            start = s.find('\n', start);
            if (start == std::string::npos) return {std::string::npos, std::string::npos};
            ++start;
        }
        return {start, s.find('\n', start)};
    };
    const auto [from, to] = bounds(text);
    const auto [sourceFrom, sourceTo] = bounds(source);
    if (from == std::string::npos || to == std::string::npos || sourceFrom == std::string::npos ||
        sourceTo == std::string::npos)
        return text;
    return text.substr(0, from) + source.substr(sourceFrom, sourceTo - sourceFrom) + text.substr(to);
}

// Whether the lines that carry the clock of the save are compared too.
enum class ClockLines { Compared, Masked };

// Compares a written file with its expected copy in tests/data/golden, byte
// for byte; masked clock lines take the expected copy's text first. With
// PROBIT_UPDATE_GOLDEN set the expected copy is rewritten instead (then read
// it line by line before committing it).
inline void ExpectGolden(const std::filesystem::path& written, const std::string& goldenName,
                         ClockLines clock = ClockLines::Compared) {
    const std::filesystem::path golden =
        std::filesystem::path(PROBIT_TEST_DATA_DIR) / "golden" / goldenName;
    std::string actual = ReadWholeFile(written);
    if (std::getenv("PROBIT_UPDATE_GOLDEN") != nullptr) {
        std::filesystem::create_directories(golden.parent_path());
        std::ofstream(golden, std::ios::binary) << actual;
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
    ASSERT_TRUE(std::filesystem::exists(written)) << written;
    const std::string expected = ReadWholeFile(golden);
    if (clock == ClockLines::Masked) {
        for (std::size_t index : ClockLineIndexes(goldenName))
            actual = WithLineOf(actual, expected, index);
    }
    if (actual == expected) return;
    const std::vector<std::string> a = CrLfLines(actual), e = CrLfLines(expected);
    for (std::size_t i = 0; i < std::max(a.size(), e.size()); ++i) {
        const std::string al = i < a.size() ? a[i] : "<none>";
        const std::string el = i < e.size() ? e[i] : "<none>";
        if (al != el) {
            ADD_FAILURE() << written.filename().string() << " against " << goldenName << " line "
                          << i + 1 << "\n  written:  [" << al << "]\n  expected: [" << el << "]";
            return;
        }
    }
    ADD_FAILURE() << written.filename().string() << " against " << goldenName
                  << " differs in its line ends";
}
