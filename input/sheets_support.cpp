#include "input/sheets_support.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "core/message_text.h"

namespace {

// The folder of the running program, from the link the kernel keeps to it
// (the program may have been started through a link of its own, or by a
// relative path from another folder); empty, with why in `problem`, when it
// cannot be read.
std::string ProgramFolder(std::string* problem) {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) {
        *problem = "the program's own folder cannot be found (/proc/self/exe: " +
                   (length < 0 ? SystemErrorText(errno) : std::string("too long")) + ")";
        return {};
    }
    const std::string program(path, static_cast<std::size_t>(length));
    return program.substr(0, program.rfind('/'));
}

struct LoadedSheets {
    SheetsSupport support;
    std::string problem;
    bool loaded = false;
};

LoadedSheets LoadBesideTheProgram() {
    LoadedSheets sheets;
    const std::string folder = ProgramFolder(&sheets.problem);
    if (!folder.empty()) {
        sheets.loaded = LoadSheetsSupportFrom(folder + "/../" PROBIT_SHEETS_MODULE, &sheets.support,
                                              &sheets.problem);
    }
    return sheets;
}

}  // namespace

bool LoadSheetsSupportFrom(const std::string& path, SheetsSupport* support, std::string* problem) {
    // Stays loaded once loaded, until the program ends: the libraries it
    // brings are not unloaded under a reading on another thread.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = ::dlerror();
        *problem = why ? why : path + " cannot be loaded";
        return false;
    }
    SheetsSupport loaded;
    loaded.readWorkbook =
        reinterpret_cast<ProbitReadWorkbookFunction>(::dlsym(module, kProbitReadWorkbookName));
    loaded.writeWorkbook =
        reinterpret_cast<ProbitWriteWorkbookFunction>(::dlsym(module, kProbitWriteWorkbookName));
    const char* missing = !loaded.readWorkbook    ? kProbitReadWorkbookName
                          : !loaded.writeWorkbook ? kProbitWriteWorkbookName
                                                  : nullptr;
    if (missing) {
        *problem = path + " lacks the function " + missing;
        ::dlclose(module);
        return false;
    }
    *support = loaded;
    return true;
}

const SheetsSupport* LoadSheetsSupport(std::string* problem) {
    // Made once, by the first thread to ask; the others wait for it.
    static const LoadedSheets sheets = LoadBesideTheProgram();
    if (sheets.loaded) return &sheets.support;
    if (problem) *problem = sheets.problem;
    return nullptr;
}
