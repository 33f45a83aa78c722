#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "output/unfinished_save.h"

class InputFiles;

// How a set treats a symbolic link that stands at the name of one of its files.
enum class LinkRule {
    // Saves of the user's own results: a link is written through only when it
    // and every link after it belong to the user who runs the program and the
    // last one names an existing regular file, which is then replaced where it
    // is (the link stays a link). Any other link refuses the whole set: one
    // planted in a shared folder must not lead a save to a file elsewhere.
    FollowOwnLinks,
    // Files made for others (a class's student data): a link at the name
    // refuses the file, whoever owns it; the file is always made new beside
    // the others.
    NeverFollow,
};

// Lets go of the files that saves replaced, on threads of its own. An old
// file's blocks are freed when the last hold on it goes; where the disk is
// told of every freed block (a file system mounted with discard) that waits
// for the disk, which a save would otherwise do at each rename over an
// existing file. A program that saves many sets (probit-batch) hands that
// wait here and goes on with its next file. A few threads let go of files at
// once, so that the disk's waits overlap rather than queue behind each other
// while the saves run on all processors. It holds a few dozen files at a
// time at most, and no more than an eighth of the files the process may have
// open, so they never crowd out the files the saves open; a save that would
// hold more waits until one is let go. Where no thread can be started,
// each file is let go at once.
class ReplacedFileRelease {
public:
    ReplacedFileRelease();
    // Lets go of every file still held, waiting for the disk if need be.
    ~ReplacedFileRelease();
    ReplacedFileRelease(const ReplacedFileRelease&) = delete;
    ReplacedFileRelease& operator=(const ReplacedFileRelease&) = delete;

    // Takes an open descriptor of a replaced file and closes it later.
    void Release(int descriptor);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<int> held_;
    std::size_t mostHeld_;
    bool ending_ = false;
    // Four: with two processors saving, fewer left the saves waiting on a
    // disk mounted with discard, and more only spent more processor time.
    static constexpr int kClosers = 4;
    std::vector<std::thread> closers_;
};

// Writes a set of files whole or not at all. First every target is looked
// at, and a name that cannot be written (a folder in the way, a named pipe, a
// socket or a device, a refused link, a data file the set's results come
// from, a name or path longer than the file system takes) refuses the whole
// set before anything is written. Then each file goes to a temporary file beside
// its target (an UnfinishedSave: a name of fixed length that says what it is,
// so a target whose name is near the file system's limit can still be
// written, and one left behind is known), readable by the owner only while it
// is filled; only when every one of them is complete are they given
// their final permissions and renamed over their targets, so an existing file
// is either replaced whole or left byte for byte as it was, and a failed save
// leaves no mix of old and new files behind. A replaced file keeps its
// permission bits; a new one gets those of a new file under the process's
// umask.
class FileSetWriter {
public:
    explicit FileSetWriter(LinkRule linkRule = LinkRule::FollowOwnLinks) : linkRule_(linkRule) {}

    // Files this set replaces are let go through `release` rather than at
    // their renames; none by default.
    void SetReplacedFileRelease(ReplacedFileRelease* release) { release_ = release; }

    // A file of the set that would be written over one of `inputs` refuses
    // the whole set, with the other names that cannot be written; none by
    // default. They must outlive the Commit.
    void SetInputFiles(const InputFiles* inputs) { inputs_ = inputs; }

    void Add(std::string path, std::string contents);

    // Writes every file added. Returns an empty string on success, otherwise a
    // message that names the file and the reason; then no target was changed
    // (unless the system fails in the middle of the renames, which the message
    // then says).
    std::string Commit();

    // After a failed Commit: true when some targets were replaced before the
    // failure (a rename failed in the middle), so the set is only partly new.
    bool PartlyReplaced() const { return partlyReplaced_; }

private:
    struct PendingFile {
        std::string path;  // as the user named it
        std::string contents;
        std::string targetPath;    // the file written: path, or the end of its links
        unsigned finalMode = 0;    // permission bits the written file gets
        UnfinishedSave temporary;  // the file filled beside the target
        bool replaces = false;     // a file stands at targetPath
    };
    LinkRule linkRule_;
    ReplacedFileRelease* release_ = nullptr;
    const InputFiles* inputs_ = nullptr;
    std::vector<PendingFile> files_;
    bool partlyReplaced_ = false;
};
