#include <iostream>
#include <string>
#include <vector>

#include "cli/batch_command.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return RunBatchCommand(args, std::cout, std::cerr);
}
