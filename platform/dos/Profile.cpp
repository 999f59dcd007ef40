/*
 * Answers a profile value by reading the whole file into memory, letting FindProfileValue search
 * it and copying the result into the caller's buffer. The file is read afresh on each call, so
 * nothing is kept between calls. When no value is found, the default is copied instead and the
 * answer is 0.
 */
#include "dos/Profile.h"

#include "dos/Drives.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace winlite::dos {
namespace {

// The whole file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const char* dosPath)
{
    const std::string host = ToHostPath(dosPath);
    if (host.empty())
        return std::nullopt;
    const int fd = open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string content;
    char block[64 * 1024];
    for (;;) {
        const ssize_t got = read(fd, block, sizeof block);
        if (got > 0) {
            content.append(block, static_cast<std::size_t>(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            // An interrupted read is tried again; after another error the part already read is
            // dropped.
            close(fd);
            return std::nullopt;
        }
    }
    close(fd);
    return content;
}

// size must be at least 1, or size - 1 wraps around.
DWORD CopyCut(std::string_view text, char* buffer, DWORD size)
{
    const std::size_t copied = std::min<std::size_t>(text.size(), size - 1);
    std::memcpy(buffer, text.data(), copied);
    buffer[copied] = '\0';
    return static_cast<DWORD>(copied);
}

}  // namespace

}  // namespace winlite::dos

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer, DWORD size,
                               const char* fileName)
{
    if (!buffer || size == 0)
        return 0;
    if (!section || !key) {
        buffer[0] = '\0';
        return 0;
    }
    if (fileName) {
        // The value is a view into content, so it is copied before content goes out of scope.
        if (const auto content = winlite::dos::ReadWholeFile(fileName)) {
            const auto value = winlite::dos::FindProfileValue(*content, section, key);
            if (value && !value->empty())
                return winlite::dos::CopyCut(*value, buffer, size);
        }
    }
    winlite::dos::CopyCut(defaultValue ? defaultValue : "", buffer, size);
    return 0;
}
