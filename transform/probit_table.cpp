#include "transform/probit_table.h"

#include "core/number_text.h"
#include "output/file_set_writer.h"
#include "transform/approximate_probit.h"

std::string ProbitTableText() {
    std::string text = "\"Mortality\",\"Probit\"\r\n";
    text.reserve(10000 * 24);
    for (int i = 1; i <= 9999; ++i) {
        // The mortality as count times step: its last bits, and so the
        // table's texts, depend on forming it this way.
        const double percent = i * 0.01;
        text +=
            PlainNumberText(percent) + "," + PlainNumberText(ApproximateProbit(percent / 100)) + "\r\n";
    }
    return text;
}

std::string WriteProbitTable(const std::string& path) {
    FileSetWriter writer;
    writer.Add(path, ProbitTableText());
    const std::string error = writer.Commit();
    if (error.empty()) return {};
    return error + " The probit table was not written.";
}
