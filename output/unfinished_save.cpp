#include "output/unfinished_save.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <utility>

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Room for the temporary files of many saves at once: a save fills at most
// five, and probit-batch runs one save for each processor.
constexpr int kSlots = 4096;

// What the handler reads. It may only touch atomics that need no lock, and
// the paths they point to, which stay as they are while recorded.
std::atomic<const char*> recorded[kSlots];
std::atomic<unsigned> nextSlot{0};  // where the search for a free slot begins
// Threads between making, renaming or removing a temporary file and
// changing its record.
std::atomic<int> changing{0};
std::atomic<bool> ending{false};    // a handler runs: no record changes any more
std::atomic<bool> handling{false};  // the handlers are installed

sigset_t EndingSignalSet() {
    sigset_t set;
    ::sigemptyset(&set);
    for (int signal : kEndingSignals) ::sigaddset(&set, signal);
    return set;
}

// Held while a temporary file comes or goes together with its record, so
// that the handler never meets a file without its record, nor the record of
// a path being freed: the handler waits until no thread holds one, and once
// it runs no thread takes one. The ending signals are blocked in the thread
// meanwhile, so that the handler never waits on the very thread it runs in.
class RecordChange {
public:
    RecordChange() : active_(handling.load()) {
        if (!active_) return;
        const sigset_t set = EndingSignalSet();
        ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
        changing.fetch_add(1);
        if (ending.load()) {
            // The program is ending by a signal on another thread; this one
            // waits for the end rather than make a file the handler has no
            // record of.
            changing.fetch_sub(1);
            for (;;) ::pause();
        }
    }
    ~RecordChange() {
        if (!active_) return;
        const int error = errno;
        changing.fetch_sub(1);
        ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
        errno = error;
    }
    RecordChange(const RecordChange&) = delete;
    RecordChange& operator=(const RecordChange&) = delete;

private:
    bool active_;
    sigset_t previous_{};
};

// Removes the temporary files of the saves under way, then ends the program
// by the same signal with its default action. Only calls that are safe in a
// handler: atomics, unlink, sigaction, raise.
void RemoveThenEnd(int signal) {
    ending.store(true);
    while (changing.load() != 0) {
    }
    for (std::atomic<const char*>& slot : recorded) {
        if (const char* path = slot.load()) ::unlink(path);
    }
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    ::sigemptyset(&byDefault.sa_mask);
    ::sigaction(signal, &byDefault, nullptr);
    // Delivered, with its default action, as the handler returns.
    ::raise(signal);
}

// A free slot for `path`, or -1 when every slot is taken.
int Record(const char* path) {
    const unsigned start = nextSlot.fetch_add(1);
    for (unsigned i = 0; i < kSlots; ++i) {
        const int slot = static_cast<int>((start + i) % kSlots);
        const char* empty = nullptr;
        if (recorded[slot].compare_exchange_strong(empty, path)) return slot;
    }
    return -1;
}

}  // namespace

void RemoveUnfinishedSavesOnSignals() {
    handling.store(true);
    struct sigaction action {};
    action.sa_handler = RemoveThenEnd;
    action.sa_mask = EndingSignalSet();
    for (int signal : kEndingSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0) continue;
        // Ignored, or handled by someone else: left so.
        if ((current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL) continue;
        ::sigaction(signal, &action, nullptr);
    }
}

UnfinishedSave::~UnfinishedSave() {
    Remove();
}

UnfinishedSave::UnfinishedSave(UnfinishedSave&& other) noexcept
    : path_(std::move(other.path_)), slot_(std::exchange(other.slot_, -1)) {}

UnfinishedSave& UnfinishedSave::operator=(UnfinishedSave&& other) noexcept {
    if (this != &other) {
        Remove();
        path_ = std::move(other.path_);
        slot_ = std::exchange(other.slot_, -1);
    }
    return *this;
}

int UnfinishedSave::Create(const std::string& path, mode_t mode) {
    Remove();
    auto copy = std::make_unique<char[]>(path.size() + 1);
    std::memcpy(copy.get(), path.c_str(), path.size() + 1);
    RecordChange change;
    const int descriptor =
        ::open(copy.get(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (descriptor < 0) return -1;
    path_ = std::move(copy);
    slot_ = Record(path_.get());
    return descriptor;
}

bool UnfinishedSave::RenameOver(const std::string& target) {
    if (!path_) {
        errno = ENOENT;
        return false;
    }
    {
        RecordChange change;
        if (::rename(path_.get(), target.c_str()) != 0) return false;
        Forget();
    }
    path_.reset();
    return true;
}

void UnfinishedSave::Remove() {
    if (!path_) return;
    {
        RecordChange change;
        ::unlink(path_.get());
        Forget();
    }
    path_.reset();
}

void UnfinishedSave::Forget() {
    if (slot_ >= 0) recorded[slot_].store(nullptr);
    slot_ = -1;
}
