#pragma once

#include <cstddef>
#include <exception>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/batch_options.h"
#include "cli/ordered_jobs.h"
#include "output/analysed_file.h"

// What one data file gives: what goes to standard error and to standard
// output, printed in that order, and, for a comparison, its Run.
struct FileOutcome {
    std::string errors;
    std::string text;
    bool failed = false;
    std::unique_ptr<AnalysedFile> analysed;  // kept only where the comparison's tests need it
};

// Standard output and standard error, and why standard output failed when
// it did. Files are printed by whichever thread finishes them, and errno
// belongs to a thread, so the reason is kept here at the failed write.
// Standard error flushes what waits for standard output before each message,
// so a message can be the write that fails.
class BatchOutput {
public:
    BatchOutput(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // Writes to standard output; false once it has failed.
    bool Write(std::string_view text);
    // Writes a message to standard error; false when standard output failed.
    bool Message(std::string_view text);
    // A file's messages, then its text.
    bool Print(const FileOutcome& outcome) { return Message(outcome.errors) && Write(outcome.text); }
    // Flushes standard output; false when it failed, now or before.
    bool Flush();
    bool Ok() const { return static_cast<bool>(out_); }
    // errno of the failed write; 0 when unknown.
    int Error() const { return error_; }
    std::ostream& Err() { return err_; }

private:
    bool Check();

    std::ostream& out_;
    std::ostream& err_;
    int error_ = 0;
};

// Runs `work` for each data file of the call, as many files at a time as
// the options allow, and hands each one's FileOutcome to `print` in the order
// of the files (ForEachInOrder). A file whose work throws (no memory left,
// say) is a failed file, with the reason on standard error.
template <typename Work, typename Print>
void ForEachFile(const BatchOptions& options, Work work, Print print) {
    auto guarded = [&work](std::size_t index) {
        try {
            return work(index);
        } catch (const std::exception& error) {
            FileOutcome outcome;
            outcome.failed = true;
            outcome.errors = std::string("probit-batch: ") + error.what() + "\n";
            return outcome;
        }
    };
    ForEachInOrder(options.files.size(), FilesAtATime(options), guarded, print);
}

// The exit status once standard output is flushed: results that cannot be
// written to standard output (a full disk, /dev/full) are lost, so that is
// said, with the reason of the failed write, and the status is a failure.
int FinishOutput(int status, BatchOutput& output);
