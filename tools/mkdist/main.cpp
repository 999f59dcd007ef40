// mkdist OUTDIR FILE...: makes a distribution folder for setup (see mkdist --help).

#include "CommandLine.h"
#include "Distribution.h"
#include "SetupLocation.h"

#include <cstdio>
#include <string>
#include <vector>

// Exit status 0 means that the usage was printed or the distribution made, 1 that making it
// failed, 2 that the command line was refused.
int main(int argc, char** argv)
{
    const std::string defaultSetup = mkdist::DefaultSetupProgram(mkdist::RunningExecutable(), MKDIST_BUILD_FOLDER, MKDIST_BUILD_SETUP).string();
    const mkdist::CommandLine line = mkdist::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), defaultSetup);
    // Help is looked at before the error, so a line that sets both prints the usage and returns 0.
    if (line.help) {
        std::fputs(mkdist::kUsage, stdout);
        return 0;
    }
    if (!line.error.empty()) {
        std::fprintf(stderr, "mkdist: %s\nTry 'mkdist --help' for more.\n", line.error.c_str());
        return 2;
    }
    try {
        mkdist::MakeDistribution(line.plan);
    } catch (const mkdist::DistributionError& e) {
        std::fprintf(stderr, "mkdist: %s\n", e.what());
        return 1;
    }
    return 0;
}
