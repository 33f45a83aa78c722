#include "output/input_files.h"

#include <system_error>

#include "core/message_text.h"

namespace fs = std::filesystem;

fs::path PlaceOf(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) return path.lexically_normal();
    fs::path place = fs::weakly_canonical(absolute, error);
    return error ? absolute.lexically_normal() : place;
}

void InputFiles::Add(const std::string& path) {
    if (!path.empty()) byPlace_.try_emplace(PlaceOf(path), path);
}

std::string InputFiles::ProblemAt(const fs::path& place, const std::string& named,
                                  bool throughLink) const {
    const auto found = byPlace_.find(place);
    if (found == byPlace_.end()) return {};
    const std::string& input = found->second;
    const std::string shown = Quoted(input, kWholeText);
    if (throughLink) return "it is a symbolic link to " + shown + ", " + what_;
    if (input == named) return "it is " + what_;
    return "it is " + shown + ", " + what_;
}

std::string InputFiles::ProblemWritingThrough(const std::string& path) const {
    if (Empty()) return {};
    std::error_code error;
    return ProblemAt(PlaceOf(path), path, fs::is_symlink(path, error));
}
