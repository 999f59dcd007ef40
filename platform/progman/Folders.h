#pragma once
// Where progman keeps its groups and writes the desktop's menu entries.

#include <string>

namespace winlite::progman {

struct ProgmanFolders {
    std::string applications;        // the items' .desktop files
    std::string desktopDirectories;  // the groups' .directory files
    std::string mergedMenus;         // the groups' .menu files
    std::string icons;               // the items' 32x32 icons
    std::string state;               // progman's own state file lies here

    // From $XDG_DATA_HOME and $XDG_CONFIG_HOME (absolute paths only), by default
    // ~/.local/share and ~/.config.
    static ProgmanFolders FromEnvironment();
    // All below one data folder and one configuration folder.
    static ProgmanFolders Below(const std::string& dataHome, const std::string& configHome);
};

}  // namespace winlite::progman
