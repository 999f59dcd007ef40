/*
 * Keeps one extension record; installing again overwrites it, and start and stop skip a null
 * callback.
 */
#include "ui/windows/ProgramExtension.h"

namespace winlite {
namespace {

ProgramExtension& Installed()
{
    // Built on first use, so a static initialiser elsewhere can already install into it.
    static ProgramExtension extension;
    return extension;
}

}  // namespace

bool InstallProgramExtension(ProgramExtension extension)
{
    Installed() = extension;
    return true;
}

void StartProgramExtension()
{
    if (Installed().start)
        Installed().start();
}

void StopProgramExtension()
{
    if (Installed().stop)
        Installed().stop();
}

}  // namespace winlite
