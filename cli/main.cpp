#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "cli/batch_command.h"
#include "output/unfinished_save.h"

int main(int argc, char** argv) {
    // Past a file-size limit (ulimit -f) a write then fails with "File too
    // large", reported with the file's name like any other failed save,
    // instead of the signal ending the program with no word.
    std::signal(SIGXFSZ, SIG_IGN);
    // Interrupted (Ctrl+C, kill, a closed terminal or a closed pipe), the
    // program removes the temporary files of the saves under way, then ends
    // by the signal as before.
    RemoveUnfinishedSavesOnSignals();
#if defined(__GLIBC__)
    // Each file's output (about 0.4 MB for 20 doses) is built in memory and
    // freed again. Keeping freed memory for the next file, rather than giving
    // it back to the system and touching fresh pages each time, saves a good
    // part of the time of a batch of many files.
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunBatchCommand(args, std::cout, std::cerr);
}
