#pragma once

#include <string>
#include <vector>

// Writes a set of files whole or not at all. Each file goes first to a
// temporary file beside its target (a short name of fixed length, so a target
// whose name is near the file system's limit can still be written); only when
// every one of them is complete are they renamed over their targets, so an
// existing file is either replaced whole or left byte for byte as it was, and
// a failed save leaves no mix of old and new files behind. A target that is a
// symbolic link stays a link: the file it points to is replaced. A replaced
// file keeps its permission bits.
class FileSetWriter {
public:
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
        std::string temporaryPath;
    };
    std::vector<PendingFile> files_;
    bool partlyReplaced_ = false;
};
