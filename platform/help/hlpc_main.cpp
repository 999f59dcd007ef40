// winlite-hlpc SOURCE OUTPUT: checks a help source and writes the help file a viewer reads.
#include "help/HelpFile.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: winlite-hlpc SOURCE OUTPUT\n");
        return 2;
    }
    std::string error;
    const auto file = winlite::help::HelpFile::Load(argv[1], &error);
    if (!file) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << file->Write();
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
