#pragma once
// mkdist's command line.

#include "Distribution.h"

#include <string>
#include <vector>

namespace mkdist {

extern const char* const kUsage;

struct CommandLine {
    bool help = false;
    std::string error;  // not empty when the command line is wrong
    DistributionPlan plan;
};

// Reads the arguments after the program's name; `defaultSetup` is the setup program copied
// when --setup is not given.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments, const std::string& defaultSetup);

}  // namespace mkdist
