#pragma once

#include <string>
#include <vector>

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

// Writes a set of files whole or not at all. First every target is looked
// at, and a name that cannot be written (a folder in the way, a refused link,
// a name or path longer than the file system takes) refuses the whole set
// before anything is written. Then each file goes to a temporary file beside
// its target (a short name of fixed length, so a target whose name is near
// the file system's limit can still be written), readable by the owner only
// while it is filled; only when every one of them is complete are they given
// their final permissions and renamed over their targets, so an existing file
// is either replaced whole or left byte for byte as it was, and a failed save
// leaves no mix of old and new files behind. A replaced file keeps its
// permission bits; a new one gets those of a new file under the process's
// umask.
class FileSetWriter {
public:
    explicit FileSetWriter(LinkRule linkRule = LinkRule::FollowOwnLinks) : linkRule_(linkRule) {}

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
        std::string path;           // as the user named it
        std::string contents;
        std::string targetPath;     // the file written: path, or the end of its links
        unsigned finalMode = 0;     // permission bits the written file gets
        std::string temporaryPath;
    };
    LinkRule linkRule_;
    std::vector<PendingFile> files_;
    bool partlyReplaced_ = false;
};
