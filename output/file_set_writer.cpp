#include "output/file_set_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace {

// Links followed at most; more means a loop of links.
constexpr int kMaxLinks = 40;

// What a save finds at the name it writes: nothing yet, or a file (or
// folder) with its status.
struct TargetStatus {
    bool exists = false;
    struct stat status {};
};

// The file a save really writes: the target of a symbolic link (followed to
// its end), so that the link stays a link and the file it names is replaced;
// with what stands there now, looked up once.
fs::path FollowLinks(const fs::path& path, TargetStatus& found, std::string& reason) {
    fs::path file = path;
    for (int links = 0;; ++links) {
        if (::lstat(file.c_str(), &found.status) != 0) {
            found.exists = false;
            return file;
        }
        found.exists = true;
        if (!S_ISLNK(found.status.st_mode)) return file;
        if (links == kMaxLinks) {
            reason = std::strerror(ELOOP);
            return {};
        }
        std::error_code error;
        const fs::path target = fs::read_symlink(file, error);
        if (error) {
            reason = error.message();
            return {};
        }
        file = target.is_absolute() ? target : file.parent_path() / target;
    }
}

// A temporary name beside `file`: a dot, six random letters or digits and
// ".tmp", the same short length whatever the length of the file's own name.
fs::path TemporaryNameBeside(const fs::path& file) {
    static std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kCharacters - 2);
    std::string name = ".";
    for (int i = 0; i < 6; ++i) name += kCharacters[pick(generator)];
    return file.parent_path() / (name + ".tmp");
}

std::string ErrnoReason(const char* fallback) { return errno != 0 ? std::strerror(errno) : fallback; }

// Writes `contents` to a new temporary file beside `file` with the permission
// bits of the file it replaces, if any. Sets `temporary` once the file exists
// (so it can be removed); the reason on failure.
std::string WriteTemporary(const fs::path& file, const TargetStatus& replaced, const std::string& contents,
                           fs::path& temporary) {
    int descriptor = -1;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        const fs::path candidate = TemporaryNameBeside(file);
        errno = 0;
        descriptor = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            temporary = candidate;
        } else if (errno != EEXIST) {
            return ErrnoReason("the file cannot be created");
        }
    }
    if (descriptor < 0) return "no free temporary name beside it";

    std::size_t written = 0;
    while (written < contents.size()) {
        errno = 0;
        const ssize_t count = ::write(descriptor, contents.data() + written, contents.size() - written);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            const std::string reason = ErrnoReason("the file cannot be written");
            ::close(descriptor);
            return reason;
        }
        written += static_cast<std::size_t>(count);
    }
    errno = 0;
    if (replaced.exists && ::fchmod(descriptor, replaced.status.st_mode & 07777) != 0) {
        const std::string reason = ErrnoReason("the permissions cannot be kept");
        ::close(descriptor);
        return reason;
    }
    errno = 0;
    if (::close(descriptor) != 0) return ErrnoReason("the file cannot be closed");
    return {};
}

}  // namespace

void FileSetWriter::Add(std::string path, std::string contents) {
    files_.push_back({std::move(path), std::move(contents), {}, {}});
}

std::string FileSetWriter::Commit() {
    partlyReplaced_ = false;
    auto removeTemporaries = [this]() {
        for (PendingFile& file : files_) {
            if (file.temporaryPath.empty()) continue;
            std::error_code ignored;
            fs::remove(file.temporaryPath, ignored);
            file.temporaryPath.clear();
        }
    };
    auto fail = [&](const PendingFile& file, const std::string& reason) {
        removeTemporaries();
        return "Cannot write '" + file.path + "': " + reason + ".";
    };

    for (PendingFile& file : files_) {
        std::string reason;
        TargetStatus found;
        const fs::path target = FollowLinks(file.path, found, reason);
        if (!reason.empty()) return fail(file, reason);
        if (found.exists && S_ISDIR(found.status.st_mode)) {
            removeTemporaries();
            return "Cannot write '" + file.path + "': a folder of that name is in the way.";
        }
        file.targetPath = target.string();
        fs::path temporary;
        reason = WriteTemporary(target, found, file.contents, temporary);
        file.temporaryPath = temporary.string();
        if (!reason.empty()) return fail(file, reason);
    }

    for (std::size_t i = 0; i < files_.size(); ++i) {
        PendingFile& file = files_[i];
        std::error_code error;
        fs::rename(file.temporaryPath, file.targetPath, error);
        if (error) {
            std::string message = fail(file, error.message());
            if (i > 0) {
                message += " The files before it in the set were replaced; it and the files after it were not.";
                partlyReplaced_ = true;
            }
            return message;
        }
        file.temporaryPath.clear();
    }
    files_.clear();
    return {};
}
