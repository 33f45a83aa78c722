#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <string_view>

// Every file a save writes is first filled under a temporary name beside its
// target and then renamed over it. Those names begin with this, so that one
// left behind by a save that was cut short (the program killed with kill -9,
// a crash, the computer stopping) says what it is: the unfinished copy of an
// output file, which can be deleted.
inline constexpr std::string_view kUnfinishedSavePrefix = ".probit-analysis-unfinished-save-";

// From now on, when SIGINT, SIGTERM, SIGHUP or SIGPIPE ends the program, the
// temporary files of the saves under way are removed first, and the program
// then ends by the same signal as it would have without this (its exit
// status is the same). A signal the program was started with ignored (SIGHUP
// under nohup, SIGINT in a job in the background) stays ignored. For a
// program's main, before it starts other threads.
void RemoveUnfinishedSavesOnSignals();

// The temporary file of one output file while it is filled: made new, and
// known to the signals' handler from the moment it exists until it is renamed
// over its target or removed. A registry of fixed size holds them (the
// handler may not allocate); should it ever be full, a file is still made,
// and only a signal could then leave it behind.
class UnfinishedSave {
public:
    UnfinishedSave() = default;
    // Removes the file if it is still there.
    ~UnfinishedSave();
    UnfinishedSave(UnfinishedSave&& other) noexcept;
    UnfinishedSave& operator=(UnfinishedSave&& other) noexcept;
    UnfinishedSave(const UnfinishedSave&) = delete;
    UnfinishedSave& operator=(const UnfinishedSave&) = delete;

    // Makes `path` a new file (never through a link, never over a file that
    // is there) with permission bits `mode`, and gives its open descriptor;
    // -1 with errno when it cannot be made.
    int Create(const std::string& path, mode_t mode);
    // Renames it over `target`; false with errno when that fails, and the
    // file is then still this one's to remove.
    bool RenameOver(const std::string& target);
    // Removes the file, if there is one.
    void Remove();

    bool Exists() const { return path_ != nullptr; }
    const char* Path() const { return path_.get(); }

private:
    void Forget();

    std::unique_ptr<char[]> path_;  // where the handler finds it, unchanged while it exists
    int slot_ = -1;                 // its place in the registry; -1 when not there
};
