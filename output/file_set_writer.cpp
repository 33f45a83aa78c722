#include "output/file_set_writer.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

namespace {

std::string TemporaryPathFor(const std::string& path) {
    static std::mt19937_64 generator{std::random_device{}()};
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx.part",
                  static_cast<unsigned long long>(generator()));
    return path + suffix;
}

std::string Reason(const std::error_code& error) { return error.message(); }

// Writes `contents` to `path` (a fresh temporary file); the reason on failure.
std::string WriteWhole(const std::string& path, const std::string& contents) {
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return errno != 0 ? std::strerror(errno) : "the file cannot be created";
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    out.flush();
    if (!out) return errno != 0 ? std::strerror(errno) : "the file cannot be written";
    out.close();
    if (!out) return errno != 0 ? std::strerror(errno) : "the file cannot be closed";
    return {};
}

}  // namespace

void FileSetWriter::Add(std::string path, std::string contents) {
    files_.push_back({std::move(path), std::move(contents), {}});
}

std::string FileSetWriter::Commit() {
    auto removeTemporaries = [this]() {
        for (PendingFile& file : files_) {
            if (file.temporaryPath.empty()) continue;
            std::error_code ignored;
            fs::remove(file.temporaryPath, ignored);
            file.temporaryPath.clear();
        }
    };

    for (PendingFile& file : files_) {
        std::error_code error;
        if (fs::is_directory(file.path, error)) {
            removeTemporaries();
            return "Cannot write '" + file.path + "': a folder of that name is in the way.";
        }
        file.temporaryPath = TemporaryPathFor(file.path);
        const std::string reason = WriteWhole(file.temporaryPath, file.contents);
        if (!reason.empty()) {
            removeTemporaries();
            return "Cannot write '" + file.path + "': " + reason + ".";
        }
    }

    for (std::size_t i = 0; i < files_.size(); ++i) {
        PendingFile& file = files_[i];
        std::error_code error;
        fs::rename(file.temporaryPath, file.path, error);
        if (error) {
            removeTemporaries();
            std::string message = "Cannot write '" + file.path + "': " + Reason(error) + ".";
            if (i > 0) message += " The files before it in the set were replaced.";
            return message;
        }
        file.temporaryPath.clear();
    }
    files_.clear();
    return {};
}
