/*
 * Finds the running program's host path, turns it into a DOS path and cuts that to its folder. A
 * path set for tests takes precedence over the real one, which is read from /proc/self/exe.
 */
#include "dos/Module.h"

#include "dos/Drives.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace winlite::dos {
namespace {

std::string& ModuleHostPathOverride()
{
    static std::string path;
    return path;
}

std::string ReadProgramPath()
{
    char path[4096];
    // readlink adds no zero and does not tell when it cuts, so a result that fills the buffer is
    // taken as a failure.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    return length > 0 && length < static_cast<ssize_t>(sizeof path) ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

std::string ModuleHostPath()
{
    if (!ModuleHostPathOverride().empty())
        return ModuleHostPathOverride();
    // The real path is read once and kept; the override is looked at on each call.
    static const std::string programPath = ReadProgramPath();
    return programPath;
}

void SetModuleHostPathForTesting(std::string hostPath) { ModuleHostPathOverride() = std::move(hostPath); }

CString GetModuleDirectory(DWORD bufferSize)
{
    if (bufferSize == 0)
        return CString();
    const auto path = std::make_unique<char[]>(bufferSize);
    const DWORD length = GetModuleFileNameA(nullptr, path.get(), bufferSize);
    if (length == 0 || length >= bufferSize)
        return CString();
    CString directory(path.get());
    const int lastBackslash = directory.ReverseFind('\\');
    return lastBackslash < 0 ? directory : directory.Left(lastBackslash + 1);
}

}  // namespace winlite::dos

DWORD GetModuleFileNameA(HINSTANCE /*module*/, char* buffer, DWORD size)
{
    if (!buffer || size == 0)
        return 0;
    const std::string path = winlite::dos::ToDosPath(winlite::dos::ModuleHostPath());
    // A path of 10 characters with size 10 copies 9 and answers 10, which GetModuleDirectory takes
    // as cut; size 11 copies and answers 10.
    const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
    std::memcpy(buffer, path.data(), copied);
    buffer[copied] = '\0';
    return copied < path.size() ? size : static_cast<DWORD>(copied);
}
