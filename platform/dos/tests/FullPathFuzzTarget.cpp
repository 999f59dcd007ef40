// Fuzz target of path resolution: any bytes as the buffer size, the current drive and its
// current directory, and a path. _fullpath either fails or writes, within the buffer, an
// absolute path in its canonical form: the drive, a colon and a backslash, names without "."
// or "..", backslashes only, single, none at the end but the root's. Resolving that again
// gives it back, the result does not depend on the kind of separator nor on the buffer (but
// for fitting), and a path's host form never leaves its drive's folder. Built for libFuzzer
// as fullpath_fuzz, and replayed over its seed corpus and random paths by the dos tests.
//
// Input: byte 0 the buffer size (0 to 255, and 255 stands for 260, the size the installer
// uses), byte 1 the current drive (A to Z), then the current directory up to the first LF, and
// the path after it.

#include "dos/DosState.h"
#include "dos/Drives.h"
#include "dos/FullPath.h"
#include "dos/testing/TemporaryDrive.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using winlite::crt::_fullpath;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Every letter is a drive on one empty folder, made once for the process: a drive made for
// each input would leave memory behind in the environment, which libFuzzer counts as a leak.
const std::string& SharedDriveRoot()
{
    static const auto drive = [] {
        auto made = std::make_unique<winlite::testing::TemporaryDrive>();
        std::string map;
        for (char letter = 'A'; letter <= 'Z'; ++letter)
            map += std::string(1, letter) + "=" + made->Root() + "\n";
        made->WriteDriveMap(map);
        return made;
    }();
    return drive->Root();
}

std::vector<std::string> DirectoryNames(std::string_view text)
{
    std::vector<std::string> names;
    std::string name;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || winlite::dos::IsPathSeparator(text[i]) || text[i] == '\0') {
            if (!name.empty() && name != "." && name != "..")
                names.push_back(name);
            name.clear();
        } else {
            name += text[i];
        }
    }
    return names;
}

// _fullpath into a buffer of exactly `size` bytes, so that a write past it is caught.
std::optional<std::string> FullPath(const std::string& path, std::size_t size)
{
    const auto buffer = std::make_unique<char[]>(size == 0 ? 1 : size);
    char* const start = size == 0 ? nullptr : buffer.get();
    const char* result = _fullpath(start, path.c_str(), size);
    if (!result)
        return std::nullopt;
    Require(result == start);
    const std::size_t length = strnlen(result, size);
    Require(length < size);
    return std::string(result, length);
}

void RequireCanonical(const std::string& text)
{
    Require(text.size() >= 3 && winlite::dos::IsDriveLetter(text[0]) && text[1] == ':' && text[2] == '\\');
    Require(text.find('/') == std::string::npos && text.find("\\\\") == std::string::npos);
    Require(text.size() == 3 || text.back() != '\\');
    const std::string names = "\\" + text.substr(3) + "\\";
    Require(names.find("\\.\\") == std::string::npos && names.find("\\..\\") == std::string::npos);
}

bool IsWithin(const std::string& host, const std::string& root)
{
    return host.compare(0, root.size(), root) == 0 && (host.size() == root.size() || host[root.size()] == '/');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::string& root = SharedDriveRoot();
    const std::size_t bufferSize = data[0] == 255 ? 260 : data[0];
    const char drive = static_cast<char>('A' + data[1] % 26);
    const std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    const std::size_t lineEnd = rest.find('\n');
    const std::string_view directory = lineEnd == std::string_view::npos ? std::string_view() : rest.substr(0, lineEnd);
    const std::string path(lineEnd == std::string_view::npos ? rest : rest.substr(lineEnd + 1));

    winlite::dos::ResetDosStateTo(drive);
    winlite::dos::SetCurrentDirectoryOf(drive, DirectoryNames(directory));

    const auto roomy = FullPath(path, 4096);
    const auto fitted = FullPath(path, bufferSize);
    if (fitted)
        Require(roomy && *roomy == *fitted);
    if (roomy) {
        RequireCanonical(*roomy);
        Require(fitted.has_value() == (roomy->size() < bufferSize));
        Require(FullPath(*roomy, roomy->size() + 1) == roomy);
        Require(!FullPath(*roomy, roomy->size()));
        const bool drivePrefix = path.size() >= 2 && winlite::dos::IsDriveLetter(path[0]) && path[1] == ':';
        Require((*roomy)[0] == (drivePrefix ? path[0] : drive));
    }
    std::string backslashed = path;
    for (char& ch : backslashed)
        ch = ch == '/' ? '\\' : ch;
    Require(FullPath(backslashed, 4096) == roomy);

    const std::string host = winlite::dos::ToHostPath(path.c_str());
    Require(host.empty() || IsWithin(host, root));
    winlite::dos::SetCurrentDirectoryOf(drive, {});  // what this input allocated goes with it
    return 0;
}
