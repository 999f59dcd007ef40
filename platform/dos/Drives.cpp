/*
 * Translates paths both ways between DOS drive letters and host folders, using one drive map
 * shared by the whole process. A lookup first takes a fresh snapshot of what the map depends on,
 * and the cache rebuilds the map when that differs from the snapshot it was built from. Towards
 * the host, a path becomes a drive and a list of names, which are matched one by one against the
 * folders on disk. Towards DOS, the work is done on the normalized path text, without asking
 * whether the file exists.
 */
#include "dos/Drives.h"

#include "base/Ansi.h"
#include "base/Ascii.h"
#include "dos/FolderNames.h"
#include "dos/FullPath.h"
#include "dos/Module.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string_view>

namespace winlite::dos {
namespace {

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
    // The size test keeps "/" itself from becoming an empty string.
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

std::string HomeFolder()
{
    // A relative or empty HOME is passed over for the password database, and "/" is the last
    // resort.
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

std::string ParentFolder(const std::string& hostPath)
{
    // A slash at index 0 means the parent is the root: "/games" gives "/", where a plain substr(0,
    // 0) would give an empty string.
    const auto slash = hostPath.rfind('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : hostPath.substr(0, slash);
}

bool Exists(const std::string& hostPath)
{
    struct stat info {};
    // lstat looks at the name itself, so a symbolic link whose target is gone still counts as an
    // existing name.
    return lstat(hostPath.c_str(), &info) == 0;
}

// Whether `root` is `path` or one of its parent folders.
bool IsFolderPrefix(const std::string& root, const std::string& path)
{
    if (root == "/")
        return true;
    // The character after the prefix must be a slash or the end; otherwise "/home/al" would claim
    // "/home/alice".
    return path.compare(0, root.size(), root) == 0 && (path.size() == root.size() || path[root.size()] == '/');
}

// Normalizes by text alone and does not follow symbolic links: "/a/./b//../c" gives "/a/c". A ".."
// at the root is dropped.
std::string AbsoluteHostPath(const std::string& hostPath)
{
    std::string path = hostPath;
    if (path.empty() || path[0] != '/') {
        // With a null buffer getcwd allocates the result itself, hence the std::free deleter.
        std::unique_ptr<char, void (*)(void*)> cwd(getcwd(nullptr, 0), std::free);
        path = std::string(cwd ? cwd.get() : "/") + "/" + path;
    }
    std::vector<std::string> parts;
    std::string part;
    // The loop runs one step past the last character so that a final name without a slash after it
    // is still stored.
    for (std::size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (part == "..") {
                if (!parts.empty())
                    parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            part.clear();
        } else {
            part += path[i];
        }
    }
    std::string normal = "/";
    for (const auto& name : parts)
        normal = JoinHost(normal, name);
    return normal;
}

std::vector<DriveMapping> ParseMapFile(std::ifstream& file)
{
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
        // A malformed line is skipped without a report, and the rest of the file still counts.
        if (letter.size() != 1 || !IsDriveLetter(letter[0]) || root.empty() || root[0] != '/')
            continue;
        const char drive = AsciiUpper(letter[0]);
        // A later line for the same letter replaces the earlier one, so a letter occurs at most
        // once in the map.
        std::erase_if(map, [drive](const DriveMapping& known) { return known.letter == drive; });
        map.push_back({drive, AbsoluteHostPath(root)});
    }
    return map;
}

// Whether each name of a '/'-separated path is a name that DOS may hold.
bool HostPathHoldsOnlyDosNames(std::string_view path)
{
    for (std::size_t start = 0; start <= path.size();) {
        // Without another slash, find gives npos and min cuts it to the path's end; start then
        // becomes size + 1, which ends the loop.
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (!IsDosName(path.substr(start, end - start)))
            return false;
        start = end + 1;
    }
    return true;
}

std::string DosPathOn(const std::vector<DriveMapping>& map, const std::string& hostPath)
{
    const std::string path = AbsoluteHostPath(hostPath);
    const DriveMapping* best = nullptr;
    for (const auto& mapping : map) {
        // The strict comparison means that of two drives with the same root, the one earlier in
        // the map wins.
        if (IsFolderPrefix(mapping.root, path) && (!best || mapping.root.size() > best->root.size()))
            best = &mapping;
    }
    if (!best)
        return {};
    // For root "/home/al" (8 characters), "/home/al/x/y" is cut at 9 and leaves "x/y". When the
    // path is the root itself, min keeps the start at 8; substr(9) would throw.
    std::string rest = best->root == "/" ? path.substr(1) : path.substr(std::min(path.size(), best->root.size() + 1));
    const auto ansi = Utf8ToAnsi(rest);
    // Names are checked while '/' still separates them, before the slashes are turned into
    // backslashes.
    if (!ansi || !HostPathHoldsOnlyDosNames(*ansi))
        return {};
    rest = *ansi;
    std::replace(rest.begin(), rest.end(), '/', '\\');
    return std::string(1, best->letter) + ":\\" + rest;
}

// The running program's folder as a drive of its own, when no drive of the map holds it.
void AddProgramDrive(std::vector<DriveMapping>& map, const std::string& programHostPath)
{
    if (programHostPath.empty())
        return;
    const std::string folder = ParentFolder(AbsoluteHostPath(programHostPath));
    if (!DosPathOn(map, folder).empty())
        return;
    // When all 26 letters are taken, the map stays as it is and the folder gets no drive.
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        if (std::none_of(map.begin(), map.end(), [letter](const DriveMapping& m) { return m.letter == letter; })) {
            map.push_back({letter, folder});
            return;
        }
    }
}

// What the map was made from; the map is made again when any of it changed.
struct MapSource {
    std::string file;
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    // The status change time also shows an edit that kept the size and put the modification time
    // back.
    timespec changed{};
    std::string home;  // for the default map
    std::string program;

    // The snapshot is taken before the map file is read, so a later edit makes the next snapshot
    // differ and the map is built again.
    static MapSource Now()
    {
        MapSource source;
        source.file = DriveMapFilePath();
        struct stat info {};
        if (stat(source.file.c_str(), &info) == 0) {
            source.exists = true;
            source.device = info.st_dev;
            source.inode = info.st_ino;
            source.size = info.st_size;
            source.modified = info.st_mtim;
            source.changed = info.st_ctim;
        } else {
            // The home folder is recorded only without a map file, since only the default map uses
            // it; a change of home then forces a rebuild.
            source.home = HomeFolder();
        }
        source.program = ModuleHostPath();
        return source;
    }

    bool operator==(const MapSource& other) const
    {
        const auto same = [](const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; };
        return file == other.file && exists == other.exists && device == other.device && inode == other.inode
            && size == other.size && same(modified, other.modified) && same(changed, other.changed)
            && home == other.home && program == other.program;
    }
};

class DriveMapCache {
public:
    // The returned reference is to the cached vector, whose contents a later call may replace;
    // callers that keep the map need a copy.
    const std::vector<DriveMapping>& Map()
    {
        MapSource now = MapSource::Now();
        if (!m_valid || !(now == m_source)) {
            // The new source is stored only after the build succeeds, so if building throws, the
            // next call tries again.
            m_map = Build(now);
            m_source = std::move(now);
            m_valid = true;
            ++m_reads;
        }
        return m_map;
    }

    std::size_t Reads() const { return m_reads; }

private:
    static std::vector<DriveMapping> Build(const MapSource& source)
    {
        std::vector<DriveMapping> map;
        std::ifstream file;
        if (source.exists)
            file.open(source.file);
        // A file that opens but has no usable line gives an empty map, not the default one. A file
        // that exists but cannot be opened falls back to the default; its snapshot has no home
        // folder, so that is looked up here.
        if (file.is_open())
            map = ParseMapFile(file);
        else
            map = {{'C', source.exists ? HomeFolder() : source.home}, {'Z', "/"}};
        // The program's drive is appended at the end, so sorting must come after it.
        AddProgramDrive(map, source.program);
        std::sort(map.begin(), map.end(), [](const auto& a, const auto& b) { return a.letter < b.letter; });
        return map;
    }

    bool m_valid = false;
    std::size_t m_reads = 0;
    MapSource m_source;
    std::vector<DriveMapping> m_map;
};

DriveMapCache& Cache()
{
    static DriveMapCache cache;
    return cache;
}

const std::vector<DriveMapping>& DriveMap() { return Cache().Map(); }

}  // namespace

std::string DriveMapFilePath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string folder = (config && *config == '/') ? WithoutTrailingSlashes(config) : JoinHost(HomeFolder(), ".config");
    return folder + "/winlite/drives";
}

std::vector<DriveMapping> ReadDriveMap() { return DriveMap(); }

std::optional<std::string> DriveRoot(char letter)
{
    const char drive = AsciiUpper(letter);
    for (const auto& mapping : DriveMap()) {
        if (mapping.letter == drive)
            return mapping.root;
    }
    return std::nullopt;
}

// A null or unresolvable path gives an empty string, the same answer as an unmapped drive.
std::string ToHostPath(const char* dosPath)
{
    if (!dosPath)
        return {};
    const auto path = ResolveDosPath(dosPath, PathRules::lenient);
    return path ? ToHostPath(*path) : std::string();
}

// Builds the host path one name at a time below the drive's root. With C: at "/home/al" and only
// "games" on disk, "C:\GAMES\NEW.DAT" first tries "/home/al/GAMES", finds "games" by the search,
// and ends as "/home/al/games/NEW.DAT".
std::string ToHostPath(const DosPath& path)
{
    const auto root = DriveRoot(path.drive);
    if (!root)
        return {};
    std::string host = *root;
    bool resolving = true;  // below a name that does not exist, nothing else can
    for (const auto& name : path.names) {
        std::string candidate = JoinHost(host, AnsiToUtf8(name));
        // The exact spelling is tried first, which saves a folder search and lets it win over a
        // name that differs only in case.
        if (resolving && !Exists(candidate)) {
            if (const auto found = FindNameIgnoringCase(host, name))
                candidate = JoinHost(host, *found);
            else
                resolving = false;
        }
        host = std::move(candidate);
    }
    return host;
}

std::string ToDosPath(const std::string& hostPath) { return DosPathOn(DriveMap(), hostPath); }

std::size_t DriveMapReadsForTesting() { return Cache().Reads(); }

// Unlike the name lookup, stat follows symbolic links, so a link and its target compare equal. A
// path that does not exist is not the same as anything, even itself.
bool IsSameHostFile(const char* dosPathA, const char* dosPathB)
{
    const std::string a = ToHostPath(dosPathA);
    const std::string b = ToHostPath(dosPathB);
    struct stat infoA {};
    struct stat infoB {};
    return !a.empty() && !b.empty() && stat(a.c_str(), &infoA) == 0 && stat(b.c_str(), &infoB) == 0
        && infoA.st_dev == infoB.st_dev && infoA.st_ino == infoB.st_ino;
}

}  // namespace winlite::dos
