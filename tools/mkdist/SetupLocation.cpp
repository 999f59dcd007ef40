/*
 * Tells where the setup program lies from the running executable's own path: beside an installed
 * copy first, else in the build.
 */
#include "SetupLocation.h"

namespace mkdist {

namespace fs = std::filesystem;

fs::path DefaultSetupProgram(const fs::path& executable, const fs::path& buildFolder, const fs::path& buildSetup)
{
    const fs::path installed = (executable.parent_path() / ".." / "lib" / "winlite" / "setup").lexically_normal();
    std::error_code error;
    if (fs::exists(installed, error))
        return installed;
    // With an error code, equivalent answers false when it fails, so the installed path is
    // returned.
    if (!executable.empty() && fs::equivalent(executable.parent_path(), buildFolder, error))
        return buildSetup;
    return installed;
}

fs::path RunningExecutable()
{
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self;
}

}  // namespace mkdist
