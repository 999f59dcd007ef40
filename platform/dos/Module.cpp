#include "dos/Module.h"

#include "dos/Drives.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace winlite::dos {
namespace {

std::string& ModuleHostPathOverride()
{
    static std::string path;
    return path;
}

std::string ModuleHostPath()
{
    if (!ModuleHostPathOverride().empty())
        return ModuleHostPathOverride();
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

void SetModuleHostPathForTesting(std::string hostPath) { ModuleHostPathOverride() = std::move(hostPath); }

}  // namespace winlite::dos

DWORD GetModuleFileNameA(HINSTANCE /*module*/, char* buffer, DWORD size)
{
    if (!buffer || size == 0)
        return 0;
    const std::string path = winlite::dos::ToDosPath(winlite::dos::ModuleHostPath());
    const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    return copied < path.size() ? size : static_cast<DWORD>(copied);
}
