#pragma once
// Where services listen and where their activation files lie.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winlite::dde {

// The file name of a service: its name in upper case, when it is made of letters, digits,
// '_', '-' and '.', does not start with '.', and fits a socket path. nullopt otherwise.
std::optional<std::string> ServiceFileName(std::string_view name);

// The layer's private runtime folder: $XDG_RUNTIME_DIR/winlite when XDG_RUNTIME_DIR is an
// absolute path, else /tmp/winlite-UID.
std::string RuntimeFolderPath();

// The runtime folder, made with mode 0700 when it is missing. nullopt with the reason in
// `error` when it is not a folder of the user's own that nobody else may write to.
std::optional<std::string> OpenRuntimeFolder(std::string& error);

// The folders searched for winlite/services/NAME, in order: the user's data folder, the
// system's, and the build's own share folder for a program that lies inside the build.
std::vector<std::string> ActivationDataFolders();
// Whether a program's path lies inside the build folder that made this library (a copy of a
// program elsewhere, or in a folder beside the build, does not).
bool LiesInTheBuildFolder(std::string_view program);

// The program that the first activation file of the service names, or nullopt when none
// does. `fileName` is a ServiceFileName.
std::optional<std::string> FindActivationProgram(const std::string& fileName);

// The program named by the text of an activation file that lies in `fileFolder`: the value of
// its first `Exec=` line when that is an absolute path, or that path taken from `fileFolder`
// when it starts with "./" or "../".
std::optional<std::string> ParseActivationFile(std::string_view text, const std::string& fileFolder);

}  // namespace winlite::dde
