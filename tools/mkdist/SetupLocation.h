#pragma once
// Where mkdist finds the setup program that it copies into every distribution.

#include <filesystem>

namespace mkdist {

// The setup program beside an installed mkdist: `<folder of mkdist>/../lib/winlite/setup`, so
// that the installed pair can be moved as a whole. An mkdist run from the build folder it was
// built in (`buildFolder`), where no such file stands, takes the build's own `buildSetup`.
std::filesystem::path DefaultSetupProgram(const std::filesystem::path& executable, const std::filesystem::path& buildFolder,
                                          const std::filesystem::path& buildSetup);

// The running program's own file, or an empty path when the system does not tell.
std::filesystem::path RunningExecutable();

}  // namespace mkdist
