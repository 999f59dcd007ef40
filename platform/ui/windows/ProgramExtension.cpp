/*
 * Keeps the start and stop hooks in one table that lives as long as the process: installing
 * appends to it, starting walks it forwards and stopping walks it backwards.
 */
#include "ui/windows/ProgramExtension.h"

#include <array>
#include <cstddef>

namespace winlite {
namespace {

// Filled by static initialisers, so a fixed array rather than a container that might not be
// constructed yet.
constexpr std::size_t kMaxExtensions = 4;

struct Extensions {
    std::array<ProgramExtension, kMaxExtensions> installed{};
    std::size_t count = 0;
};

Extensions& Installed()
{
    static Extensions extensions;
    return extensions;
}

}  // namespace

bool InstallProgramExtension(ProgramExtension extension)
{
    Extensions& extensions = Installed();
    // A fifth extension is turned away and the table stays as it was.
    if (extensions.count == kMaxExtensions)
        return false;
    extensions.installed[extensions.count++] = extension;
    return true;
}

void StartProgramExtension()
{
    const Extensions& extensions = Installed();
    for (std::size_t i = 0; i < extensions.count; ++i) {
        if (extensions.installed[i].start)
            extensions.installed[i].start();
    }
}

void StopProgramExtension()
{
    const Extensions& extensions = Installed();
    // The test comes before the decrement: a count of 2 visits 1, then 0, and a count of 0 visits
    // nothing.
    for (std::size_t i = extensions.count; i-- > 0;) {
        if (extensions.installed[i].stop)
            extensions.installed[i].stop();
    }
}

}  // namespace winlite
