#include "output/file_set_writer.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <system_error>

#include "core/message_text.h"
#include "output/input_files.h"

namespace fs = std::filesystem;

namespace {

// A descriptor that only holds a file, opened whatever the file's permissions.
#ifdef O_PATH
constexpr int kHoldFlags = O_PATH | O_NOFOLLOW | O_CLOEXEC;
#else
constexpr int kHoldFlags = O_RDONLY | O_NOFOLLOW | O_CLOEXEC;
#endif

// Links followed at most; more means a loop of links.
constexpr int kMaxLinks = 40;

// Permission bits of a temporary file while it is filled: the owner's only,
// so that a save cut short never leaves a private report readable by others.
constexpr mode_t kTemporaryMode = 0600;

// Permission bits of a new file before the umask, as for any new text file.
constexpr mode_t kNewFileMode = 0666;

std::string ErrnoReason(const char* fallback) {
    return errno != 0 ? SystemErrorText(errno) : fallback;
}

std::string Shown(const fs::path& path) {
    return Quoted(path.string(), kWholeText);
}

// The process's umask. Reading it through umask() means setting it for a
// moment, which a thread creating a file at that moment would feel; the
// system's status file tells it without touching it. Read once, at the first
// save, and never changed by this program.
mode_t ProcessUmask() {
    static const mode_t mask = [] {
        std::ifstream status("/proc/self/status");
        for (std::string line; std::getline(status, line);) {
            if (line.rfind("Umask:", 0) != 0) continue;
            char* end = nullptr;
            const unsigned long value = std::strtoul(line.c_str() + 6, &end, 8);
            if (end != line.c_str() + 6) return static_cast<mode_t>(value & 0777);
        }
        // No status file: the program has no other threads writing yet at its
        // first save, so setting and restoring the mask is safe here.
        const mode_t old = ::umask(022);
        ::umask(old);
        return old;
    }();
    return mask;
}

// What a file that is neither a regular file, a folder nor a link is.
std::string KindOfOddFile(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "a special file";
}

// What a save finds at the name it writes, and the file it will really
// write: the name itself, or the end of the links that start there.
struct Target {
    fs::path file;
    bool throughLink = false;  // a link stands at the name
    bool exists = false;
    struct stat status {};
    std::string problem;  // why the name cannot be written; empty when it can
};

// Looks at the name once (what stands there, where its links lead) and
// decides whether the set may write it.
Target ResolveTarget(const fs::path& path, LinkRule rule) {
    Target target;
    fs::path file = path;
    for (int links = 0;; ++links) {
        errno = 0;
        if (::lstat(file.c_str(), &target.status) != 0) {
            if (errno != ENOENT) {
                target.problem = ErrnoReason("it cannot be looked at");
            } else if (links > 0) {
                target.problem = "it is a symbolic link to " + Shown(file) + ", which does not exist";
            } else {
                target.file = file;
            }
            return target;
        }
        if (!S_ISLNK(target.status.st_mode)) {
            // Only a regular file is replaced: a named pipe, a socket or a
            // device under an output's name is something else the user keeps
            // there, and a link to one no more leads a save to it.
            if (links > 0 && !S_ISREG(target.status.st_mode)) {
                target.problem =
                    "it is a symbolic link to " + Shown(file) + ", which is not a regular file";
            } else if (S_ISDIR(target.status.st_mode)) {
                target.problem = "a folder of that name is in the way";
            } else if (!S_ISREG(target.status.st_mode)) {
                target.problem =
                    "it is " + KindOfOddFile(target.status.st_mode) + ", not a regular file";
            } else {
                target.file = file;
                target.throughLink = links > 0;
                target.exists = true;
            }
            return target;
        }
        if (rule == LinkRule::NeverFollow) {
            target.problem = "it is a symbolic link, and these files are never written through one";
            return target;
        }
        if (target.status.st_uid != ::geteuid()) {
            target.problem = links == 0 ? "it is a symbolic link of another user; a save writes only "
                                          "through the user's own links"
                                        : "it leads through " + Shown(file) +
                                              ", a symbolic link of another user; a save writes only "
                                              "through the user's own links";
            return target;
        }
        if (links == kMaxLinks) {
            target.problem = SystemErrorText(ELOOP);
            return target;
        }
        std::error_code error;
        const fs::path next = fs::read_symlink(file, error);
        if (error) {
            target.problem = error.message();
            return target;
        }
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
}

// Where the file at the end of a name's links lies (see PlaceOf), its
// folder followed once for the set: the files of a save share their folder.
fs::path PlaceOfTarget(const fs::path& file, std::map<fs::path, fs::path>& folderPlaces) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    auto [known, added] = folderPlaces.try_emplace(folder);
    if (added) known->second = PlaceOf(folder);
    return known->second / file.filename();
}

// The limits a folder's file system sets on a name and on a whole path, or
// why they cannot be learnt.
struct FolderLimits {
    long nameMax = NAME_MAX;
    long pathMax = PATH_MAX;
    int error = 0;  // errno of a folder that cannot be looked at
};

FolderLimits LimitsOfFolder(const fs::path& folder) {
    FolderLimits limits;
    errno = 0;
    const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax < 0 && errno != 0) {
        limits.error = errno;
        return limits;
    }
    if (nameMax >= 0) limits.nameMax = nameMax;
    errno = 0;
    const long pathMax = ::pathconf(folder.c_str(), _PC_PATH_MAX);
    if (pathMax >= 0) limits.pathMax = pathMax;
    return limits;
}

// The limits of each folder a set writes into, learnt once for the set: the
// files of a save share their folder.
using FolderLimitsSeen = std::map<fs::path, FolderLimits>;

// Whether the file system takes the name: its last part against the folder's
// limit for a name, the whole against the limit for a path. A save learns it
// here, before anything is written, rather than at a rename half-way through.
std::string NameProblem(const fs::path& file, FolderLimitsSeen& seen) {
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::size_t nameLength = file.filename().string().size();
    const std::size_t pathLength = file.string().size();
    auto [known, added] = seen.try_emplace(folder);
    if (added) known->second = LimitsOfFolder(folder);
    const FolderLimits& limits = known->second;
    if (limits.error != 0) {
        // A folder path that is itself too long gives no answer.
        if (limits.error == ENAMETOOLONG && pathLength >= PATH_MAX) {
            return "its path is " + std::to_string(pathLength) + " bytes long; the system takes " +
                   std::to_string(PATH_MAX - 1) + " at most";
        }
        return SystemErrorText(limits.error);
    }
    if (nameLength > static_cast<std::size_t>(limits.nameMax)) {
        return "its name is " + std::to_string(nameLength) + " bytes long; the folder takes " +
               std::to_string(limits.nameMax) + " at most";
    }
    if (pathLength >= static_cast<std::size_t>(limits.pathMax)) {  // the system counts the closing NUL
        return "its path is " + std::to_string(pathLength) + " bytes long; the system takes " +
               std::to_string(limits.pathMax - 1) + " at most";
    }
    return {};
}

// A temporary name beside `file`: the prefix of an unfinished save, six
// random letters or digits and ".tmp", the same length whatever the length
// of the file's own name. Each thread draws its own names.
fs::path TemporaryNameBeside(const fs::path& file) {
    thread_local std::mt19937_64 generator{std::random_device{}()};
    static constexpr char kCharacters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kCharacters - 2);
    std::string name(kUnfinishedSavePrefix);
    for (int i = 0; i < 6; ++i) name += kCharacters[pick(generator)];
    return file.parent_path() / (name + ".tmp");
}

// Writes `contents` to a new temporary file beside `file`, readable by the
// owner only while it is filled, and gives it `finalMode` when it is
// complete. `temporary` holds the file once it exists (so it can be
// removed); the reason on failure.
std::string WriteTemporary(const fs::path& file, mode_t finalMode, const std::string& contents,
                           UnfinishedSave& temporary) {
    int descriptor = -1;
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        errno = 0;
        descriptor = temporary.Create(TemporaryNameBeside(file).string(), kTemporaryMode);
        if (descriptor < 0 && errno != EEXIST) return ErrnoReason("the file cannot be created");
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
    if (::fchmod(descriptor, finalMode) != 0) {
        const std::string reason = ErrnoReason("the permissions cannot be set");
        ::close(descriptor);
        return reason;
    }
    errno = 0;
    if (::close(descriptor) != 0) return ErrnoReason("the file cannot be closed");
    return {};
}

}  // namespace

namespace {

// How many replaced files a ReplacedFileRelease may hold at a time.
std::size_t MostHeldFiles() {
    constexpr rlim_t kMost = 64;
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kMost;
    return static_cast<std::size_t>(std::clamp<rlim_t>(limit.rlim_cur / 8, 1, kMost));
}

}  // namespace

ReplacedFileRelease::ReplacedFileRelease() : mostHeld_(MostHeldFiles()) {
    auto closer = [this] {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return ending_ || !held_.empty(); });
            if (held_.empty()) return;
            const int descriptor = held_.front();
            held_.pop_front();
            changed_.notify_all();
            lock.unlock();
            ::close(descriptor);  // the old file's blocks are freed here
            lock.lock();
        }
    };
    for (int i = 0; i < kClosers; ++i) {
        try {
            closers_.emplace_back(closer);
        } catch (const std::system_error&) {
            // No more threads to be had: the files go to those there are, or,
            // with none, each file is let go at once, as a save without a
            // release does.
            break;
        }
    }
}

ReplacedFileRelease::~ReplacedFileRelease() {
    if (closers_.empty()) return;
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    for (std::thread& closer : closers_) closer.join();
}

void ReplacedFileRelease::Release(int descriptor) {
    if (closers_.empty()) {
        ::close(descriptor);
        return;
    }
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return held_.size() < mostHeld_; });
    held_.push_back(descriptor);
    changed_.notify_all();
}

void FileSetWriter::Add(std::string path, std::string contents) {
    files_.push_back({.path = std::move(path),
                      .contents = std::move(contents),
                      .targetPath = {},
                      .finalMode = 0,
                      .temporary = {},
                      .replaces = false});
}

std::string FileSetWriter::Commit() {
    partlyReplaced_ = false;
    auto removeTemporaries = [this]() {
        for (PendingFile& file : files_) file.temporary.Remove();
    };
    auto fail = [&](const PendingFile& file, const std::string& reason) {
        removeTemporaries();
        return "Cannot write " + Shown(file.path) + ": " + reason + ".";
    };

    // Every name first: a set that cannot be written whole is not begun.
    FolderLimitsSeen folders;
    std::map<fs::path, fs::path> folderPlaces;
    for (PendingFile& file : files_) {
        std::string problem = NameProblem(file.path, folders);
        if (!problem.empty()) return fail(file, problem);
        const Target target = ResolveTarget(file.path, linkRule_);
        if (!target.problem.empty()) return fail(file, target.problem);
        if (target.file != fs::path(file.path)) {
            problem = NameProblem(target.file, folders);
            if (!problem.empty())
                return fail(file, "it is a symbolic link to " + Shown(target.file) + ", and " + problem);
        }
        if (inputs_ != nullptr && !inputs_->Empty()) {
            problem = inputs_->ProblemAt(PlaceOfTarget(target.file, folderPlaces), file.path,
                                         target.throughLink);
            if (!problem.empty()) return fail(file, problem);
        }
        file.targetPath = target.file.string();
        file.replaces = target.exists;
        file.finalMode =
            target.exists ? (target.status.st_mode & 07777) : (kNewFileMode & ~ProcessUmask());
    }

    for (PendingFile& file : files_) {
        const std::string reason =
            WriteTemporary(file.targetPath, file.finalMode, file.contents, file.temporary);
        if (!reason.empty()) return fail(file, reason);
    }

    for (std::size_t i = 0; i < files_.size(); ++i) {
        PendingFile& file = files_[i];
        // A hold on the old file, so that the rename does not free it.
        const int old =
            release_ != nullptr && file.replaces ? ::open(file.targetPath.c_str(), kHoldFlags) : -1;
        const bool renamed = file.temporary.RenameOver(file.targetPath);
        const std::string reason = renamed ? std::string() : ErrnoReason("the file cannot be renamed");
        if (old >= 0) {
            if (renamed) {
                release_->Release(old);
            } else {
                ::close(old);
            }
        }
        if (!renamed) {
            std::string message = fail(file, reason);
            if (i > 0) {
                message +=
                    " The files before it in the set were replaced; it and the files after it were not.";
                partlyReplaced_ = true;
            }
            return message;
        }
    }
    files_.clear();
    return {};
}
