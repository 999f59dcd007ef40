// progman: serves the service "PROGMAN" and turns the program groups and items that clients
// create into the desktop's menu.

#include "progman/Folders.h"
#include "progman/ProgramManager.h"
#include "progman/Server.h"

#include <charconv>
#include <cstdio>
#include <string_view>

namespace {

// The usage text goes to stdout when asked for with --help, and to stderr after the complaint
// about a wrong argument.
constexpr const char* kUsage =
    "Usage: progman [--conversation-timeout MS]\n"
    "\n"
    "Serves the DDE service PROGMAN for this user and turns the program groups and items\n"
    "that installers create into desktop menu entries:\n"
    "  $XDG_DATA_HOME/applications/winlite-GROUP-ITEM.desktop      one per item\n"
    "  $XDG_DATA_HOME/icons/hicolor/32x32/apps/winlite-GROUP-ITEM.png  its icon\n"
    "  $XDG_DATA_HOME/desktop-directories/winlite-GROUP.directory  one per group\n"
    "  $XDG_CONFIG_HOME/menus/applications-merged/winlite-GROUP.menu  its submenu\n"
    "It keeps its groups in $XDG_DATA_HOME/winlite/progman/groups and ends on SIGTERM, SIGINT or SIGHUP.\n"
    "\n"
    "  --conversation-timeout MS  drop a client that takes longer (default 5000)\n"
    "  --help                     show this text\n";

// True only when the whole text is one positive number that fits a long. "500ms" stops at the m
// and is refused, though value already holds 500, so value counts only when the answer is true.
bool ParseMilliseconds(std::string_view text, long& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value > 0;
}

}  // namespace

int main(int argc, char** argv)
{
    winlite::progman::ServerOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        long milliseconds = 0;
        if (argument == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        // The number is parsed as part of the condition, so a missing or bad one drops to the
        // error below, which names the option and not its value.
        if (argument == "--conversation-timeout" && i + 1 < argc && ParseMilliseconds(argv[i + 1], milliseconds)) {
            options.conversationTime = std::chrono::milliseconds(milliseconds);
            ++i;
            continue;
        }
        std::fprintf(stderr, "progman: unknown argument %s\n%s", argv[i], kUsage);
        return 2;
    }
    // Reached only with good arguments: --help has ended with 0 and a bad argument with 2 before a
    // manager is made.
    winlite::progman::ProgramManager manager(winlite::progman::ProgmanFolders::FromEnvironment());
    return winlite::progman::RunServer(manager, options);
}
