#pragma once

#include <filesystem>
#include <map>
#include <string>

// The data files whose results a call or a window saves: no file of those
// saves may be written over one of them, by its name or at the end of its
// links, or the save would destroy the very data its results come from (and
// probit-batch would read the other files of the call as they happen to be
// at that moment). Each is known by where it lies once links, "." and ".."
// are followed, looked at once when it is added; one that does not exist is
// known by its name, so that the outcome never hangs on which file is read
// first.
class InputFiles {
public:
    // `what` names them in a refusal: "a data file of this call".
    explicit InputFiles(std::string what) : what_(std::move(what)) {}

    // An empty path adds nothing (typed data have no data file).
    void Add(const std::string& path);
    bool Empty() const { return byPlace_.empty(); }

    // Why a file may not be written at `named`: `place` is where the file
    // written lies (the end of its links, its folder followed), `throughLink`
    // whether a link led there. Empty when it is none of these files.
    std::string ProblemAt(const std::filesystem::path& place, const std::string& named,
                          bool throughLink) const;

    // The same for a writer that follows every link at the name, as Qt's
    // does for an image.
    std::string ProblemWritingThrough(const std::string& path) const;

private:
    std::string what_;
    std::map<std::filesystem::path, std::string> byPlace_;  // where each lies, and its path as given
};

// Where a file lies: its path made absolute, with every link, "." and ".."
// of the part that exists followed; the rest as written.
std::filesystem::path PlaceOf(const std::filesystem::path& path);
