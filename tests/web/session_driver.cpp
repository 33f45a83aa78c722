// The web page's binding driven natively by a script of requests, as the
// compiled module is driven under Node by module_session.mjs: the two must
// answer byte for byte alike. Reads the script on standard input; data files
// are taken from SOURCE-ROOT into the current folder (where the binding
// reads them, as the module reads them from its own folder), answers go to
// standard output and each set of files to the folder OUTPUT.
//
// Usage: session_driver SOURCE-ROOT OUTPUT < script
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "webpage/web_session.h"

namespace {

// The script's "|" and ";" stand for the binding's field and row separators.
std::string Argument(std::string text) {
    for (char& c : text) {
        if (c == '|') c = kFieldSeparator;
        if (c == ';') c = kRowSeparator;
    }
    return text;
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: session_driver SOURCE-ROOT OUTPUT < script\n";
        return 2;
    }
    const std::string root = argv[1];
    const std::string output = argv[2];
    WebSession session;
    std::string line;
    int sets = 0;
    while (std::getline(std::cin, line)) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t space = line.find(' ');
        const std::string request = line.substr(0, space);
        const std::string argument = space == std::string::npos ? "" : line.substr(space + 1);
        if (request == "put") {
            const std::size_t split = argument.find(' ');
            std::ofstream(argument.substr(0, split), std::ios::binary)
                << Contents(root + "/" + argument.substr(split + 1));
            continue;
        }
        if (request == "files") {
            ++sets;
            for (const OutputFile& file : session.Files()) {
                std::ofstream(output + "/" + std::to_string(sets) + " " + file.path, std::ios::binary)
                    << file.contents;
            }
            continue;
        }
        std::cout << "> " << line << "\n" << session.Call(request, Argument(argument)) << "\n";
    }
    return 0;
}
