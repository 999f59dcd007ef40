/*
 * Builds the folder paths as plain strings from the environment, falling back to the user's home
 * folder; it creates no folder and does not check that one exists.
 */
#include "progman/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace winlite::progman {
namespace {

std::string HomeFolder()
{
    // A relative or empty HOME counts as unset. The user database is asked next, and the root
    // folder is the last resort, so the result is never missing.
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return entry->pw_dir;
    return "/";
}

std::string XdgFolder(const char* variable, const char* fallbackBelowHome)
{
    // An empty variable is treated like an unset one.
    if (const char* value = std::getenv(variable); value && *value == '/')
        return value;
    return HomeFolder() + "/" + fallbackBelowHome;
}

}  // namespace

ProgmanFolders ProgmanFolders::FromEnvironment()
{
    return Below(XdgFolder("XDG_DATA_HOME", ".local/share"), XdgFolder("XDG_CONFIG_HOME", ".config"));
}

ProgmanFolders ProgmanFolders::Below(const std::string& dataHome, const std::string& configHome)
{
    return {dataHome + "/applications", dataHome + "/desktop-directories", configHome + "/menus/applications-merged",
            dataHome + "/icons/hicolor/32x32/apps", dataHome + "/winlite/progman"};
}

}  // namespace winlite::progman
