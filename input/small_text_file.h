#pragma once

#include <cstddef>
#include <string>

// The most a data file or a class roster may hold. Either is a few kilobytes
// at most; the bound keeps a wrong choice (a log, a disk image) from filling
// the memory.
inline constexpr std::size_t kMaxSmallFileBytes = 4 * 1024 * 1024;
inline constexpr const char* kMaxSmallFileSizeText = "4 MB";

struct SmallFileRead {
    std::string text;
    std::string problem;  // why the file was not read, without its name or a full stop
    bool openFailed =
        false;  // the file is not there or may not be opened: `problem` is the system's reason

    bool Ok() const { return problem.empty(); }
};

// Reads a whole data file or roster. Only a regular file of at most
// kMaxSmallFileBytes is read: a folder, a named pipe, a device or a socket is
// refused at once, never waited on, and a file that is (or grows) larger is
// refused after reading one byte more than the bound.
SmallFileRead ReadSmallTextFile(const std::string& path);

// The same for a file of at most `most` bytes, `mostText` saying how much in
// the problem ("50 MB").
SmallFileRead ReadBoundedFile(const std::string& path, std::size_t most, const char* mostText);
