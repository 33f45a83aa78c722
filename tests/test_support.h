#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/probit_fit.h"

// Relative closeness for values computed by a longer chain of floating-point
// operations; `digits` significant digits must agree.
inline ::testing::AssertionResult CloseTo(double actual, double expected, int digits) {
    const double tolerance = std::pow(10.0, -digits) * std::fabs(expected);
    if (std::fabs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " differs from " << expected
                                         << " in the first " << digits << " significant digits";
}

// A fresh folder under the system's temporary folder, removed at the end of the test.
class TempFolder {
public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("probit-test-") + (info ? info->name() : "x") + "-";
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        // A fresh folder of its own, so test runs in other checkouts at the
        // same time never share (or remove) each other's files.
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "XXXXXX")).string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            ADD_FAILURE() << "cannot create a temporary folder from " << pattern;
        }
        path_ = pattern;
        // Readable by all, as a folder the user made would be: some tests
        // drop to another user to meet a folder they cannot write.
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all |
                                                std::filesystem::perms::group_read |
                                                std::filesystem::perms::group_exec |
                                                std::filesystem::perms::others_read |
                                                std::filesystem::perms::others_exec,
                                     ignored);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& Path() const { return path_; }

    std::string Write(const std::string& name, const std::string& text) const {
        const auto file = path_ / name;
        std::ofstream(file, std::ios::binary) << text;
        return file.string();
    }

private:
    std::filesystem::path path_;
};

inline std::string ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A Run of these rows (row 0 the control) that is expected to complete.
inline AnalysisState RunOrFail(const std::vector<DoseRow>& rows) {
    AnalysisState state;
    RunResult result = RunAnalysis(state, rows, static_cast<double>(rows.size()));
    EXPECT_TRUE(result.Completed()) << result.message;
    return state;
}
