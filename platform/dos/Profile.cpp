#include "dos/Profile.h"

#include "base/Ascii.h"
#include "dos/Drives.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// The value of key in section, or nothing when the file, the section or the key is missing.
std::optional<std::string> FindValue(const char* dosPath, std::string_view section, std::string_view key)
{
    std::ifstream file(winlite::dos::ToHostPath(dosPath), std::ios::binary);
    if (!file)
        return std::nullopt;
    bool inSection = false;
    std::string line;
    while (std::getline(file, line)) {
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == ';')
            continue;
        if (text.front() == '[') {
            const auto close = text.find(']');
            inSection = close != std::string_view::npos && winlite::EqualIgnoringCase(Trim(text.substr(1, close - 1)), section);
            continue;
        }
        const auto equals = text.find('=');
        if (inSection && equals != std::string_view::npos && winlite::EqualIgnoringCase(Trim(text.substr(0, equals)), key))
            return std::string(Trim(text.substr(equals + 1)));
    }
    return std::nullopt;
}

DWORD CopyOut(std::string_view text, char* buffer, DWORD size)
{
    if (size == 0)
        return 0;
    const DWORD count = static_cast<DWORD>(std::min<std::size_t>(text.size(), size - 1));
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return count;
}

}  // namespace

DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* def, char* buffer, DWORD size,
                               const char* dosPath)
{
    const auto value = FindValue(dosPath, section ? section : "", key ? key : "");
    if (!value || value->empty()) {
        CopyOut(def ? def : "", buffer, size);
        return 0;
    }
    return CopyOut(*value, buffer, size);
}
