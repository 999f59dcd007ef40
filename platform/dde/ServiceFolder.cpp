/*
 * Decides where a service's socket lives and under which file name, and finds the program that an
 * activation file names. OpenRuntimeFolder makes and checks the folder that RuntimeFolderPath
 * merely names, while FindActivationProgram walks ActivationDataFolders in order and gives the
 * first file found to ParseActivationFile. The environment is read anew on each call, so a change
 * to it moves later results.
 */
#include "dde/ServiceFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace winlite::dde {
namespace {

// Room for the longest file name that the server binds under (see DdeServer.cpp).
constexpr std::size_t kSocketNameReserve = 24;

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool IsAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

bool IsNameCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

// Whether this program lies inside the build folder that made this library.
bool RunsFromTheBuild()
{
    if (Environment("WINLITE_BUILD_SERVICES") == "0")
        return false;
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    // readlink adds no terminating zero, so the string is built from the length it returned; a
    // failure gives -1 and counts as outside the build.
    return length > 0 && LiesInTheBuildFolder(std::string(self, static_cast<std::size_t>(length)));
}

}  // namespace

// The slash keeps a sibling folder out: for a build folder /b, /b/app matches and /b2/app does
// not.
bool LiesInTheBuildFolder(std::string_view program) { return program.starts_with(WINLITE_BUILD_DIR "/"); }

std::optional<std::string> ServiceFileName(std::string_view name)
{
    // Refusing a leading dot rules out "." and ".." and keeps such names free for the server's
    // temporary sockets.
    if (name.empty() || name.front() == '.')
        return std::nullopt;
    std::string upper;
    for (char c : name) {
        if (!IsNameCharacter(c))
            return std::nullopt;
        upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    // The reserve leaves room for the dots and process id of the temporary name. With
    // /run/user/1000/winlite (22 characters) and a sun_path of 108, 22 + 1 + n + 24 must stay
    // below 108, so names of up to 60 characters pass.
    if (RuntimeFolderPath().size() + 1 + upper.size() + kSocketNameReserve >= sizeof(sockaddr_un::sun_path))
        return std::nullopt;
    return upper;
}

std::string RuntimeFolderPath()
{
    const std::string runtime = Environment("XDG_RUNTIME_DIR");
    if (IsAbsolute(runtime))
        return runtime + "/winlite";
    return "/tmp/winlite-" + std::to_string(::geteuid());
}

std::optional<std::string> OpenRuntimeFolder(std::string& error)
{
    const std::string folder = RuntimeFolderPath();
    // A folder that already exists is no failure here, but it has to pass the same checks below as
    // a new one.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = "cannot make the folder " + folder + ": " + std::strerror(errno);
        return std::nullopt;
    }
    // lstat: a symbolic link put in the folder's place is refused like any other stranger.
    struct stat info {};
    if (::lstat(folder.c_str(), &info) != 0) {
        error = "cannot read the folder " + folder + ": " + std::strerror(errno);
        return std::nullopt;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid()) {
        error = "the folder " + folder + " is not the user's own";
        return std::nullopt;
    }
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        error = "the folder " + folder + " is writable by others";
        return std::nullopt;
    }
    return folder;
}

std::vector<std::string> ActivationDataFolders()
{
    std::vector<std::string> folders;
    std::string dataHome = Environment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME counts as unset. When HOME is not absolute either, the list has no
    // user folder.
    if (!IsAbsolute(dataHome) && IsAbsolute(Environment("HOME")))
        dataHome = Environment("HOME") + "/.local/share";
    if (IsAbsolute(dataHome))
        folders.push_back(dataHome);

    std::string dataDirs = Environment("XDG_DATA_DIRS");
    if (dataDirs.empty())
        dataDirs = "/usr/local/share:/usr/share";
    std::istringstream list(dataDirs);
    for (std::string folder; std::getline(list, folder, ':');) {
        // Drops empty and relative entries: "/a::b:/c" gives /a and /c.
        if (IsAbsolute(folder))
            folders.push_back(folder);
    }
    if (RunsFromTheBuild())
        folders.push_back(WINLITE_BUILD_DIR "/share");
    return folders;
}

std::optional<std::string> ParseActivationFile(std::string_view text, const std::string& fileFolder)
{
    constexpr std::string_view kExec = "Exec=";
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        // The match is exact, so a line with a space before the key is skipped. The first matching
        // line decides, even when its value is refused.
        if (!line.starts_with(kExec))
            continue;
        // The rest of the line is the path as a whole; spaces in it do not start arguments. From
        // /opt/p/winlite/services, "../bin/x" becomes /opt/p/winlite/bin/x, worked out on the text
        // alone without following links.
        const std::string program(line.substr(kExec.size()));
        if (IsAbsolute(program))
            return program;
        // A package names its program from where it put the file, so that the tree moves as
        // one; a bare name is refused, as it would look like a search of the PATH.
        if ((program.starts_with("./") || program.starts_with("../")) && IsAbsolute(fileFolder))
            return (std::filesystem::path(fileFolder) / program).lexically_normal().string();
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::string> FindActivationProgram(const std::string& fileName)
{
    for (const std::string& folder : ActivationDataFolders()) {
        const std::string servicesFolder = folder + "/winlite/services";
        const std::string path = servicesFolder + "/" + fileName;
        struct stat info {};
        // stat follows links, so a link to a regular file will do; a missing entry or a folder is
        // passed over.
        if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        // The first file found decides, as with other search paths: a broken one is not
        // passed over for another folder's.
        return ParseActivationFile(text.str(), servicesFolder);
    }
    return std::nullopt;
}

}  // namespace winlite::dde
