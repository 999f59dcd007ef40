#include "dos/Drives.h"

#include "base/Ascii.h"

#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>

namespace winlite::dos {
namespace {

constexpr char kDefaultDrive = 'C';

bool IsLetter(char ch) { return AsciiUpper(ch) >= 'A' && AsciiUpper(ch) <= 'Z'; }
bool IsSeparator(char ch) { return ch == '\\' || ch == '/'; }

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

std::string WithoutTrailingSlashes(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return WithoutTrailingSlashes(home);
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir)
        return WithoutTrailingSlashes(entry->pw_dir);
    return "/";
}

std::string JoinHost(const std::string& folder, const std::string& name)
{
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::vector<std::string> SplitComponents(const char* path)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char* p = path;; ++p) {
        if (*p == '\0' || IsSeparator(*p)) {
            if (part == "..") {
                if (!parts.empty())
                    parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            part.clear();
            if (*p == '\0')
                break;
        } else {
            part += *p;
        }
    }
    return parts;
}

bool Exists(const std::string& hostPath)
{
    struct stat info {};
    return lstat(hostPath.c_str(), &info) == 0;
}

// The entry of `folder` whose name equals `name` without regard to case, if any.
std::optional<std::string> FindIgnoringCase(const std::string& folder, const std::string& name)
{
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
    if (!dir)
        return std::nullopt;
    while (const dirent* entry = readdir(dir.get())) {
        if (EqualIgnoringCase(entry->d_name, name))
            return std::string(entry->d_name);
    }
    return std::nullopt;
}

// Whether `root` is `path` or one of its parent folders.
bool IsFolderPrefix(const std::string& root, const std::string& path)
{
    if (root == "/")
        return true;
    return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

std::string AbsoluteHostPath(const std::string& hostPath)
{
    std::string path = hostPath;
    if (path.empty() || path[0] != '/') {
        std::unique_ptr<char, void (*)(void*)> cwd(getcwd(nullptr, 0), std::free);
        path = std::string(cwd ? cwd.get() : "/") + "/" + path;
    }
    std::string normal = "/";
    for (const auto& part : SplitComponents(path.c_str()))
        normal = JoinHost(normal, part);
    return normal;
}

}  // namespace

std::string DriveMapFilePath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string folder = (config && *config == '/') ? WithoutTrailingSlashes(config) : JoinHost(HomeFolder(), ".config");
    return folder + "/winlite/drives";
}

std::vector<DriveMapping> ReadDriveMap()
{
    std::ifstream file(DriveMapFilePath());
    if (!file)
        return {{'C', HomeFolder()}, {'Z', "/"}};

    std::vector<DriveMapping> map;
    std::string line;
    while (std::getline(file, line)) {
        line = Trimmed(line);
        if (line.empty() || line[0] == '#')
            continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string letter = Trimmed(line.substr(0, equals));
        const std::string root = Trimmed(line.substr(equals + 1));
        if (letter.size() != 1 || !IsLetter(letter[0]) || root.empty() || root[0] != '/')
            continue;
        const char drive = AsciiUpper(letter[0]);
        std::erase_if(map, [drive](const DriveMapping& known) { return known.letter == drive; });
        map.push_back({drive, AbsoluteHostPath(root)});
    }
    std::sort(map.begin(), map.end(), [](const auto& a, const auto& b) { return a.letter < b.letter; });
    return map;
}

std::optional<std::string> DriveRoot(char letter)
{
    const char drive = AsciiUpper(letter);
    for (const auto& mapping : ReadDriveMap()) {
        if (mapping.letter == drive)
            return mapping.root;
    }
    return std::nullopt;
}

std::string ToHostPath(const char* dosPath)
{
    if (!dosPath)
        return {};
    char drive = kDefaultDrive;
    if (IsLetter(dosPath[0]) && dosPath[1] == ':') {
        drive = AsciiUpper(dosPath[0]);
        dosPath += 2;
    }
    const auto root = DriveRoot(drive);
    if (!root)
        return {};

    std::string host = *root;
    bool resolving = true;  // below a component that does not exist, nothing else can
    for (const auto& part : SplitComponents(dosPath)) {
        std::string candidate = JoinHost(host, part);
        if (resolving && !Exists(candidate)) {
            if (const auto found = FindIgnoringCase(host, part))
                candidate = JoinHost(host, *found);
            else
                resolving = false;
        }
        host = std::move(candidate);
    }
    return host;
}

std::string ToDosPath(const std::string& hostPath)
{
    const std::string path = AbsoluteHostPath(hostPath);
    const auto map = ReadDriveMap();
    const DriveMapping* best = nullptr;
    for (const auto& mapping : map) {
        if (IsFolderPrefix(mapping.root, path) && (!best || mapping.root.size() > best->root.size()))
            best = &mapping;
    }
    if (!best)
        return {};
    std::string rest = best->root == "/" ? path.substr(1) : path.substr(std::min(path.size(), best->root.size() + 1));
    std::replace(rest.begin(), rest.end(), '/', '\\');
    return std::string(1, best->letter) + ":\\" + rest;
}

}  // namespace winlite::dos
