/*
 * Builds the throwaway drive C: that progman's tests work on, with helpers to fill it, read files
 * back and run commands. The session member makes the XDG folders first; the constructor then
 * writes the drive map into them, and Install and MakeFolder place things below the mapped folder.
 */
#include "PrivateDesktop.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace winlite::progman::testing {
namespace {

// Every test of the program runs with its own desktop folders, set before any test starts, so
// that none touches the real menu or the user's runtime folder; tests that need other folders
// set them themselves.
const bool kPrivateFoldersSet = [] {
    const std::string home = PROGMAN_TEST_HOME;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    setenv("XDG_DATA_DIRS", (home + "/data-dirs").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
    setenv("WINLITE_BUILD_SERVICES", "0", 1);
    return true;
}();

}  // namespace

PrivateDesktop::PrivateDesktop()
{
    std::filesystem::create_directories(DriveC());
    std::filesystem::create_directories(ConfigHome() + "/winlite");
    // The stream is a temporary, closed at the end of this statement, so the map is complete
    // before anything can look up a drive.
    std::ofstream(ConfigHome() + "/winlite/drives") << "C=" << DriveC() << "\nZ=/\n";
}

std::string PrivateDesktop::Install(const std::string& hostFile, const std::string& relative) const
{
    const std::filesystem::path target = DriveC() + "/" + relative;
    std::filesystem::create_directories(target.parent_path());
    std::filesystem::copy_file(hostFile, target, std::filesystem::copy_options::overwrite_existing);
    return target.string();
}

std::string PrivateDesktop::MakeFolder(const std::string& relative) const
{
    const std::string path = DriveC() + "/" + relative;
    std::filesystem::create_directories(path);
    return path;
}

std::string ReadHostFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

int RunCommand(const std::string& commandLine, std::string& output)
{
    output.clear();
    // The line should be one simple command: in "a; b" the time limit would hold only for a and
    // the redirection only for b. A command that runs out of time gives timeout's own status, 124.
    const std::string limited = "timeout 20 " + commandLine + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(limited.c_str(), "r"), pclose);
    if (!pipe)
        return -1;
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe.get()))
        output.append(buffer, got);
    // The exit status is needed, so the stream is closed by hand; release keeps the deleter from
    // closing it again. A shell ended by a signal gives -1, as a failed popen does.
    const int status = pclose(pipe.release());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace winlite::progman::testing
