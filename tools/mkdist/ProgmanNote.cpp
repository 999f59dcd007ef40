/*
 * Looks through the activation data folders for a PROGMAN file that parses, and answers a note for
 * the user when none is found. The folder's future setup program decides whether the build's own
 * data folder counts.
 */
#include "ProgmanNote.h"

#include "dde/ServiceFolder.h"

#include <fstream>
#include <sstream>

namespace mkdist {

namespace fs = std::filesystem;

std::optional<std::string> MissingProgmanNote(const fs::path& outDir)
{
    std::error_code error;
    // The weak form resolves what exists of the path and accepts that "setup" may not be there
    // yet.
    const fs::path setupThere = fs::weakly_canonical(fs::absolute(outDir, error) / "setup", error);
    // The build's own activation file serves only programs that lie inside the build.
    const bool setupLiesInTheBuild = winlite::dde::LiesInTheBuildFolder(setupThere.string());
    for (const std::string& folder : winlite::dde::ActivationDataFolders()) {
        if (!setupLiesInTheBuild && winlite::dde::LiesInTheBuildFolder(folder + "/"))
            continue;
        const std::string servicesFolder = folder + "/winlite/services";
        std::ifstream file(servicesFolder + "/PROGMAN", std::ios::binary);
        if (!file)
            continue;
        std::ostringstream text;
        text << file.rdbuf();
        // A file that opens but does not parse is passed over, and the search goes on in the next
        // folder.
        if (winlite::dde::ParseActivationFile(text.str(), servicesFolder))
            return std::nullopt;
    }
    return "no activation file of Program Manager (winlite/services/PROGMAN) is in your data folders, so the installer "
           "will add no group or item to the desktop's menu (messages 1025 and 1023); install progman with "
           "'cmake --install build --prefix ~/.local' (or the winlite package) first";
}

}  // namespace mkdist
