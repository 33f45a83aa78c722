#include "input/small_text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "core/message_text.h"

namespace {

// Why a file of this kind is not read, or nothing for a regular file.
const char* KindProblem(mode_t mode) {
    if (S_ISREG(mode)) return nullptr;
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a named pipe, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

std::string TooLarge(const char* mostText) {
    return std::string("it is larger than ") + mostText + ", the most the program reads";
}

}  // namespace

SmallFileRead ReadSmallTextFile(const std::string& path) {
    return ReadBoundedFile(path, kMaxSmallFileBytes, kMaxSmallFileSizeText);
}

SmallFileRead ReadBoundedFile(const std::string& path, std::size_t most, const char* mostText) {
    SmallFileRead read;
    // A look before opening, so that no device is ever opened; the open file
    // is looked at again, since the name may have changed hands in between.
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        read.problem = SystemErrorText(errno);
        read.openFailed = true;
        return read;
    }
    if (const char* problem = KindProblem(status.st_mode)) {
        read.problem = problem;
        return read;
    }
    // Not blocking: a named pipe put there since the look must not hang the program.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        read.problem = SystemErrorText(errno);
        read.openFailed = true;
        return read;
    }
    if (::fstat(descriptor, &status) != 0) {
        read.problem = SystemErrorText(errno);
    } else if (const char* problem = KindProblem(status.st_mode)) {
        read.problem = problem;
    } else if (static_cast<unsigned long long>(status.st_size) > most) {
        read.problem = TooLarge(mostText);
    }
    if (!read.problem.empty()) {
        ::close(descriptor);
        return read;
    }

    // Files of the system (under /proc) tell a size of 0 and may hold more:
    // the bound holds for what is read, not for the size told. Room for one
    // byte more than the size told reads a file that has not grown into the
    // first buffer.
    const std::size_t limit = most + 1;
    const auto told = static_cast<std::size_t>(status.st_size);
    read.text.resize(told < 4096 ? 4096 : told + 1);
    std::size_t length = 0;
    while (true) {
        if (length == read.text.size()) {
            if (length >= limit) break;
            read.text.resize(length * 2 < limit ? length * 2 : limit);
        }
        const ssize_t count = ::read(descriptor, read.text.data() + length, read.text.size() - length);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            read.problem = SystemErrorText(errno);
            break;
        }
        if (count == 0) break;
        length += static_cast<std::size_t>(count);
    }
    ::close(descriptor);
    if (read.problem.empty() && length > most) read.problem = TooLarge(mostText);
    if (!read.problem.empty()) {
        read.text.clear();
        read.text.shrink_to_fit();
        return read;
    }
    read.text.resize(length);
    return read;
}
