// The entry points of the compiled analysis for the web page, in C so that
// the page calls them by name. Nothing is thrown out of them: whatever goes
// wrong inside is an answer with "failure", and the page keeps its last good
// state. Each answer stays valid until the next call.
#include <exception>
#include <new>
#include <string>

#include "webpage/json_text.h"
#include "webpage/web_session.h"

namespace {

WebSession& Session() {
    static WebSession session;
    return session;
}

std::string answer;

std::string Failure(const std::string& what) {
    return JsonObject().Text("failure", what).Done();
}

const OutputFile* FileAt(int index) {
    const auto& files = Session().Files();
    if (index < 0 || index >= static_cast<int>(files.size())) return nullptr;
    return &files[static_cast<std::size_t>(index)];
}

}  // namespace

extern "C" {

const char* probit_call(const char* request, const char* argument) {
    try {
        answer = Session().Call(request ? request : "", argument ? argument : "");
    } catch (const std::bad_alloc&) {
        answer = Failure("The analysis ran out of memory.");
    } catch (const std::exception& error) {
        answer = Failure(std::string("The analysis failed: ") + error.what());
    } catch (...) {
        answer = Failure("The analysis failed.");
    }
    return answer.c_str();
}

int probit_file_count() {
    return static_cast<int>(Session().Files().size());
}

const char* probit_file_name(int index) {
    const OutputFile* file = FileAt(index);
    return file ? file->path.c_str() : "";
}

const char* probit_file_data(int index) {
    const OutputFile* file = FileAt(index);
    return file ? file->contents.data() : nullptr;
}

int probit_file_size(int index) {
    const OutputFile* file = FileAt(index);
    return file ? static_cast<int>(file->contents.size()) : 0;
}

}  // extern "C"
