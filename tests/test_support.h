#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model_fit.h"
#include "input/grid_data.h"
#include "output/analysed_file.h"
#include "output/status_text.h"
#include "presentation/main_window_session.h"

// Relative closeness for values computed by a longer chain of floating-point
// operations; `digits` significant digits must agree.
inline ::testing::AssertionResult CloseTo(double actual, double expected, int digits) {
    const double tolerance = std::pow(10.0, -digits) * std::fabs(expected);
    if (std::fabs(actual - expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " differs from " << expected << " in the first "
                                         << digits << " significant digits";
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
        std::filesystem::permissions(
            path_,
            std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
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

// The fit of these rows (row 0 the control) by the choice, the Run's unless
// another is given, which is expected to give a line.
inline ModelFit FitOrFail(const std::vector<DoseRow>& rows, const FitChoice& choice = {}) {
    const ModelFit fit = FitModel(DatasetOfRows(rows), choice);
    EXPECT_TRUE(fit.Fitted()) << FitStatusText(fit.status);
    return fit;
}

// A Run of typed rows: the dataset typed in and the Run's fit of it.
struct TypedRun {
    Dataset dataset;
    ModelFit fit;
};

// A Run of these rows (row 0 the control), typed in, that is expected to complete.
inline TypedRun TypedRunOrFail(const std::vector<DoseRow>& rows) {
    TypedRun run{.dataset = DatasetOfRows(rows), .fit = {}};
    run.fit = FitOrFail(rows);
    return run;
}

// These rows (row 0 the control) as probit-batch holds a data file of them
// at `path` that it read and Ran on, expected to complete.
inline AnalysedFile AnalysedRows(const std::string& path, const std::vector<DoseRow>& rows) {
    AnalysedFile file;
    file.path = path;
    file.dataset = DatasetOfRows(rows, "", path);
    file.run = FitOrFail(rows);
    return file;
}

// A Run of these rows (row 0 the control), typed into the main window, that
// is expected to complete: the fit its session then holds.
inline ModelFit RunOrFail(const std::vector<DoseRow>& rows) {
    MainWindowSession session;
    const FitStatus status = session.Run(DatasetOfRows(rows));
    EXPECT_TRUE(status.Ok()) << RunStopCaption(status);
    return session.RunFit();
}

// The built-in example, as examples/example.txt and the main window's grid at
// start-up hold it: the rotenone bioassay on the chrysanthemum aphid of the
// classic probit texts. Row 0 is the control; each row is the dose, the
// insects tested and the insects dead.
inline constexpr const char* kExampleRowTexts[6][3] = {{"0", "49", "0"},    {"2.6", "50", "6"},
                                                       {"3.8", "48", "16"}, {"5.1", "46", "24"},
                                                       {"7.7", "49", "42"}, {"10.2", "50", "44"}};

inline std::vector<GridRowTexts> ExampleGridRows() {
    std::vector<GridRowTexts> rows;
    for (const auto& row : kExampleRowTexts) rows.push_back({row[0], row[1], row[2]});
    return rows;
}

inline const std::vector<DoseRow> kExampleRows = [] {
    std::vector<DoseRow> rows;
    for (const auto& row : kExampleRowTexts)
        rows.push_back({std::stod(row[0]), std::stod(row[1]), std::stod(row[2])});
    return rows;
}();

// What a Run of the example gives, as the program writes each number (plain
// number text, 15 significant digits): in the main window's boxes, the
// results table, probit-batch's summaries and the CSV tables. How these
// values were checked: ProbitFit.TheExampleAgreesWithAFullMaximumLikelihoodFit.
struct ExampleResults {
    const char* interceptA;
    const char* slopeB;
    const char* slopeStdError;
    const char* chiSquare;
    const char* degreesOfFreedom;
    const char* chiSquareByDf;  // the main window's heterogeneity factor box
    const char* gValue;
    const char* logLD50;
    const char* ld10;
    const char* ld50;
    const char* ld50Lower;
    const char* ld50Upper;
    const char* ld90;
    const char* ld90Lower;
    const char* ld90Upper;
    int usedDoseCount;
    int passes;
};

inline constexpr ExampleResults kExampleResults = {
    .interceptA = "2.11253810153741",
    .slopeB = "4.21319421870142",
    .slopeStdError = "0.480575869426993",
    .chiSquare = "1.72902609250305",
    .degreesOfFreedom = "3",
    .chiSquareByDf = "0.576342030834349",
    .gValue = "0.0499801034103688",
    .logLD50 = "0.6853379522942",
    .ld10 = "2.40519722184774",
    .ld50 = "4.84549279679758",
    .ld50Lower = "4.36448624288405",
    .ld50Upper = "5.35439686105954",
    .ld90 = "9.76169447999781",
    .ld90Lower = "8.39923031872875",
    .ld90Upper = "12.1558410579119",
    .usedDoseCount = 5,
    .passes = 2,
};

// The number a result text stands for.
inline double NumberOf(const char* text) {
    return std::stod(text);
}
