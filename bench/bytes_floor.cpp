// The floor of probit-batch: writes the bytes of one data file's output files
// to the output files of each data file given, and does nothing else (no
// reading, no analysis, no text to build, no temporary files). What is left
// of probit-batch's time above this program's is the program's own work.
//   bytes-floor [--safe] SAMPLE_STEM DATA_FILE...
// SAMPLE_STEM names output files written before (SAMPLE_STEM-0_output.txt and
// so on); each DATA_FILE's files are named as probit-batch names them, after
// its path without its last four characters. Each file is written straight
// over the old one; with --safe as a safe save writes it (a private temporary
// file beside it, given its permissions when full and renamed over it), which
// shows what that safety costs the file system by itself.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* const kSuffixes[] = {"-0_output.txt", "-1_fig.txt", "-2_Normal density-Probit.txt",
                                 "-3_Normal density-LogDoseTested.txt"};

bool WriteAll(int descriptor, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count <= 0) break;
        written += static_cast<std::size_t>(count);
    }
    return written == bytes.size();
}

// Straight over the file.
bool WriteOver(const std::string& path, const std::string& bytes) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) return false;
    const bool written = WriteAll(descriptor, bytes);
    return ::close(descriptor) == 0 && written;
}

// As a safe save writes: a private temporary beside the file, its final
// permissions, then renamed over the file.
bool WriteSafely(const std::string& path, const std::string& bytes) {
    const std::string temporary = path.substr(0, path.rfind('/') + 1) + ".floor.tmp";
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0) return false;
    bool written = WriteAll(descriptor, bytes);
    written = ::fchmod(descriptor, 0644) == 0 && written;
    written = ::close(descriptor) == 0 && written;
    return written && ::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool safe = argc > 1 && std::string(argv[1]) == "--safe";
    if (safe) {
        --argc;
        ++argv;
    }
    if (argc < 3) {
        std::fprintf(stderr, "usage: bytes-floor [--safe] SAMPLE_STEM DATA_FILE...\n");
        return 2;
    }
    std::vector<std::string> contents;
    for (const char* suffix : kSuffixes) {
        std::ifstream in(std::string(argv[1]) + suffix, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "bytes-floor: cannot read %s%s\n", argv[1], suffix);
            return 1;
        }
        contents.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    int status = 0;
    for (int i = 2; i < argc; ++i) {
        const std::string path = argv[i];
        const std::string stem = path.size() > 4 ? path.substr(0, path.size() - 4) : path;
        for (std::size_t f = 0; f < contents.size(); ++f) {
            const std::string target = stem + kSuffixes[f];
            if (!(safe ? WriteSafely(target, contents[f]) : WriteOver(target, contents[f]))) {
                std::fprintf(stderr, "bytes-floor: cannot write %s%s\n", stem.c_str(), kSuffixes[f]);
                status = 1;
            }
        }
    }
    return status;
}
