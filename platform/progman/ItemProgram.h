#pragma once
// An item's DOS command line on the host: the program it starts and the arguments it passes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winlite::progman {

struct HostCommandLine {
    std::string program;  // the host path of an existing file
    std::vector<std::string> arguments;
};

// The program is the first word of the command line, through the drive map; a program in
// double quotes may hold spaces, and so may an unquoted one when the shorter prefixes of the
// line name no existing file ("C:\MY GAMES\WORD.EXE /S"). The rest is split at spaces, double
// quotes holding an argument together. Nothing when no such program file exists.
std::optional<HostCommandLine> ResolveCommandLine(std::string_view dosCommandLine);

// The host path of an existing folder named by a DOS path, if it is one.
std::optional<std::string> ResolveFolder(std::string_view dosPath);

}  // namespace winlite::progman
