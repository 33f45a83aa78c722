#include "cli/batch_output.h"

#include <cerrno>

#include "core/message_text.h"

bool BatchOutput::Write(std::string_view text) {
    if (!out_) return false;
    errno = 0;
    out_ << text;
    return Check();
}

bool BatchOutput::Message(std::string_view text) {
    if (text.empty()) return static_cast<bool>(out_);
    errno = 0;
    err_ << text;
    return Check();
}

bool BatchOutput::Flush() {
    if (!out_) return false;
    errno = 0;
    out_.flush();
    return Check();
}

bool BatchOutput::Check() {
    if (out_) return true;
    if (error_ == 0) error_ = errno;
    return false;
}

int FinishOutput(int status, BatchOutput& output) {
    if (output.Flush()) return status;
    std::ostream& err = output.Err();
    err << "probit-batch: cannot write to standard output";
    if (output.Error() != 0) err << ": " << SystemErrorText(output.Error());
    err << "; the results are incomplete\n";
    return status == 0 ? 1 : status;
}
