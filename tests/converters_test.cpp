#include "presentation/converters.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model_fit.h"
#include "core/number_text.h"
#include "tests/test_support.h"
#include "transform/approximate_probit.h"
#include "transform/probit_table.h"

namespace {

// A fitted line y = 2 + 3x and the provisional line y = 2.1 + 2.9x before it.
ModelFit Lines() {
    ModelFit fit;
    fit.line.interceptA = 2;
    fit.line.slopeB = 3;
    fit.previousInterceptA = 2.1;
    fit.previousSlopeB = 2.9;
    return fit;
}

constexpr const char* kDoseMessage = "Dose must be >0";
// Dose 100000 has log dose 5 and probit 2.1 + 14.5 = 16.6, above the range that can be converted.
// Dose 0.01 has probit 2.1 - 5.8 = -3.7, below it. Each side has its own message and title.
constexpr const char* kFullMessage =
    "This dose will result in 100% mortality.\nNo probit value can be calculated.";
constexpr const char* kZeroMessage =
    "This dose will result in zero mortality.\nNo probit value can be calculated.";
// A number too large or too close to 0 for a double is said to be so, not read as 0.
std::string OutOfRange(const std::string& what, const std::string& number) {
    return what + " '" + number + "' is out of range: too large or too close to 0 to compute with.";
}

// The input is a bare pointer, so its text must outlive the case. The error message is a
// std::string because some messages are put together at run time.
struct Case {
    ConverterRow row;
    const char* input;
    // Either the result texts, or the message box that refuses the value.
    const char* result;
    const char* logDose;
    const char* errorTitle;
    std::string errorMessage;
    bool enterTransforms;
};

// An accepted value must also be one for which Enter converts, so that flag is fixed to true here.
// A refusal has to state it separately, since both answers occur.
Case Ok(ConverterRow row, const char* input, const char* result, const char* logDose = "") {
    return {row, input, result, logDose, "", "", true};
}
Case Refused(ConverterRow row, const char* input, std::string message, bool enter,
             const char* title = "Error!") {
    return {row, input, "", "", title, std::move(message), enter};
}

using R = ConverterRow;

TEST(Converters, EachRowConvertsOrRefusesAndEnterKeepsToTheRange) {
    std::vector<Case> cases = {
        // Probit to mortality, 200-interval Simpson rule, 5 decimals.
        Ok(R::ProbitToMortality, "5", "50"),  // 49.9999985... rounded
        Ok(R::ProbitToMortality, "2.6737", "1.00013"),
        Ok(R::ProbitToMortality, "7.5", "99.37903"),
        Ok(R::ProbitToMortality, "8.9994abc", "99.99682"),  // the number at the start
        Refused(R::ProbitToMortality, "10", "Probit must be <10", false),
        Refused(R::ProbitToMortality, "12", "Probit must be <10", false),
        Refused(R::ProbitToMortality, "0", "Probit must be >0", false),
        Refused(R::ProbitToMortality, "-1", "Probit must be >0", false),
        Refused(R::ProbitToMortality, "", "Probit must be >0", false),
        Refused(R::ProbitToMortality, "abc", "Probit must be >0", false),
        Refused(R::ProbitToMortality, "1e400", OutOfRange("Probit", "1e400"), false),
        Refused(R::ProbitToMortality, " 1e-400 ", OutOfRange("Probit", "1e-400"), false),
        // Mortality to probit, the deviate rounded to 6 decimals.
        Ok(R::MortalityToProbit, "50", "5"),
        Ok(R::MortalityToProbit, "1", "2.673215"),
        Ok(R::MortalityToProbit, "99", "7.326785"),
        Ok(R::MortalityToProbit, "99.999", "9.264845"),
        Ok(R::MortalityToProbit, "0.001", "0.735155"),
        Refused(R::MortalityToProbit, "100", "Mortaltiy must be <100", false),
        Refused(R::MortalityToProbit, "0", "Mortaltiy must be >0", false),
        Refused(R::MortalityToProbit, "x", "Mortaltiy must be >0", false),
        Refused(R::MortalityToProbit, "-1e400", OutOfRange("Mortality (%)", "-1e400"), false),
        // Mortality to dose on the fitted line: 50 % is probit 5, log dose 1.
        Ok(R::MortalityToDose, "50", "10", "1"),
        Ok(R::MortalityToDose, "0.001", "0.379", "-0.4216"),  // probit 0.7352
        Refused(R::MortalityToDose, "100", "Mortaltiy must be <100", false),
        Refused(R::MortalityToDose, "", "Mortaltiy must be >0", false),
        Refused(R::MortalityToDose, "1e400%", OutOfRange("Mortality (%)", "1e400"), false),
        // Dose to mortality on the provisional line: dose 10 is probit 5.
        Ok(R::DoseToMortality, "10", "50", "1"),
        Ok(R::DoseToMortality, "1", "0.18658", "0"),  // probit 2.1
        Refused(R::DoseToMortality, "0", kDoseMessage, true),
        Refused(R::DoseToMortality, "-3", kDoseMessage, true),
        Refused(R::DoseToMortality, "abc", kDoseMessage, true),
        Refused(R::DoseToMortality, "", kDoseMessage, false),
        Refused(R::DoseToMortality, "1e400", OutOfRange("Dose", "1e400"), true),
        Refused(R::DoseToMortality, "1e-400", OutOfRange("Dose", "1e-400"), true),
        Refused(R::DoseToMortality, "100000", kFullMessage, true, "100% mortality!"),
        Refused(R::DoseToMortality, "0.01", kZeroMessage, true, "Zero mortality!"),
    };
    // Only the beginning of a very long number is repeated.
    const std::string longNumber = "1" + std::string(400, '0');
    cases.push_back(Refused(R::DoseToMortality, longNumber.c_str(),
                            OutOfRange("Dose", longNumber.substr(0, 57) + "..."), true));
    const ModelFit s = Lines();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("row ") + std::to_string(static_cast<int>(c.row) + 1) + ", input '" +
                     c.input + "'");
        const Conversion conversion = TransformValue(c.row, c.input, s);
        EXPECT_EQ(conversion.ok, c.errorMessage.empty());
        EXPECT_EQ(conversion.result, c.result);
        EXPECT_EQ(conversion.logDose, c.logDose);
        EXPECT_EQ(conversion.errorTitle, c.errorTitle);
        EXPECT_EQ(conversion.errorMessage, c.errorMessage);
        EXPECT_EQ(EnterTransforms(c.row, c.input), c.enterTransforms);
    }
}

TEST(Converters, MortalityFiftyGivesTheLD50OfTheFittedLine) {
    const ModelFit s = FitOrFail(kExampleRows);
    EXPECT_EQ(RoundedApproximateProbit(0.5), 5);  // the deviate, about 1e-7, vanishes
    const Conversion ld50 = TransformValue(ConverterRow::MortalityToDose, "50", s);
    // The example's LD50, 4.84549279679758, to three decimals and its log,
    // 0.6853379522942, to six.
    EXPECT_EQ(ld50.result, "4.845");
    EXPECT_EQ(ld50.logDose, "0.685338");
}

TEST(Converters, ADoseBeyondTheThirtyTwoBitRoundingIsShownWhole) {
    ModelFit s;
    s.line.interceptA = -30;  // 50 % at log dose 8.75
    s.line.slopeB = 4;
    const Conversion dose = TransformValue(ConverterRow::MortalityToDose, "50", s);
    EXPECT_EQ(dose.result, "562341325.19");
    EXPECT_EQ(dose.logDose, "8.75");
}

TEST(ProbitTable, TenThousandLinesFromOneHundredthToNinetyNineNinetyNine) {
    const std::string table = ProbitTableText();
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Cuts at each CR LF and skips both characters. A remainder without a line end would not be
    // collected, but it would leave start short of the table's size, which the next check reports.
    for (std::size_t end; (end = table.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(table.substr(start, end - start));
    EXPECT_EQ(start, table.size()) << "every line ends with CR LF";
    ASSERT_EQ(lines.size(), 10000u);
    EXPECT_EQ(lines[0], "\"Mortality\",\"Probit\"");
    EXPECT_EQ(lines[1], "0.01,1.2808757038031");
    EXPECT_EQ(lines[2].rfind("0.02,", 0), 0u);
    EXPECT_EQ(lines[5000].rfind("50,4.9999", 0), 0u) << lines[5000];  // 5 - |z| at one half
    EXPECT_EQ(lines[9999], "99.99,8.7191242961972");
    EXPECT_EQ(table.find('\n', 0), table.find("\r\n") + 1);
}

TEST(ProbitTable, WrittenWholeOrNotAtAllAndAFailureNamesTheFile) {
    TempFolder folder;
    // The file exists beforehand, so the test also shows that old content is replaced completely
    // and not appended to.
    const std::string path = folder.Write("probits.txt", "an older file");
    EXPECT_EQ(WriteProbitTable(path), "");
    EXPECT_EQ(ReadWholeFile(path), ProbitTableText());

    const std::string missing = (folder.Path() / "no-such-folder" / "probits.txt").string();
    const std::string message = WriteProbitTable(missing);
    EXPECT_NE(message.find("'" + missing + "'"), std::string::npos) << message;
    EXPECT_NE(message.find("not written"), std::string::npos) << message;

    std::filesystem::create_directory(folder.Path() / "in-the-way");
    const std::string folderInTheWay = (folder.Path() / "in-the-way").string();
    EXPECT_NE(WriteProbitTable(folderInTheWay).find(folderInTheWay), std::string::npos);
    // Counts the folder's entries: the table and the blocking folder make two. A temporary file
    // left over from the failed write would be a third.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              2)
        << "no temporary file is left behind";
}

}  // namespace
