// mkdist OUTDIR FILE...: makes a distribution folder for setup (see mkdist --help).

#include "CommandLine.h"
#include "Distribution.h"
#include "QuitSignals.h"
#include "SetupLocation.h"

#include <cstdio>
#include <exception>
#include <new>
#include <string>
#include <vector>

namespace {

int Run(int argc, char** argv)
try {
    const std::string defaultSetup = mkdist::DefaultSetupProgram(mkdist::RunningExecutable(), MKDIST_BUILD_FOLDER, MKDIST_BUILD_SETUP).string();
    const mkdist::CommandLine line = mkdist::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), defaultSetup);
    if (line.help) {
        std::fputs(mkdist::kUsage, stdout);
        return 0;
    }
    if (!line.error.empty()) {
        std::fprintf(stderr, "mkdist: %s\nTry 'mkdist --help' for more.\n", line.error.c_str());
        return 1;
    }
    for (const auto& note : mkdist::MakeDistribution(line.plan))
        std::fprintf(stderr, "mkdist: note: %s\n", note.c_str());
    return 0;
} catch (const std::bad_alloc&) {
    // Every failure is a message and status 1, and the distribution folder as it was.
    std::fputs("mkdist: out of memory\n", stderr);
    return 1;
} catch (const std::exception& e) {
    std::fprintf(stderr, "mkdist: %s\n", e.what());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // A quit request waits for the next block; once the run has cleaned up and said why, the
    // request ends the program by its own signal as the hold is let go.
    const mkdist::QuitSignalsHeld quitSignalsHeld;
    return Run(argc, argv);
}
