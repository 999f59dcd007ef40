#pragma once
// The SETUP.INI of a distribution: a template's text kept as it stands, the values of the
// options set in it, [Files] listing the distribution's files, and defaults for what the
// installer needs for a clean install and neither gives.

#include "Distribution.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace mkdist {

// One file of the distribution, its names in Windows-1252.
struct ListedFile {
    std::string installedName;  // the name it is installed under
    std::string listedName;     // its name in the distribution folder
    std::uint64_t size = 0;     // once installed
    bool executable = false;
};

struct SetupIniText {
    std::string text;
    std::vector<std::string> notes;  // for the user, on standard error
};

// Raises DistributionError when a value would not reach the installer or Program Manager as
// written. `templateText` is the template's text, already known to be INI text.
SetupIniText WriteSetupIni(const DistributionPlan& plan, const std::optional<std::string>& templateText, const std::vector<ListedFile>& files);

}  // namespace mkdist
