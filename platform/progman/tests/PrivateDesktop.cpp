#include "PrivateDesktop.h"

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace winlite::progman::testing {

PrivateDesktop::PrivateDesktop()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "winlite-progman-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_root = pattern;
    for (const char* folder : {"drive", "data", "data-dirs", "config/winlite", "runtime"})
        std::filesystem::create_directories(m_root + "/" + folder);
    chmod(RuntimeDir().c_str(), 0700);
    std::ofstream(ConfigHome() + "/winlite/drives") << "C=" << DriveC() << "\nZ=/\n";

    Set("XDG_CONFIG_HOME", ConfigHome());
    Set("XDG_DATA_HOME", DataHome());
    Set("XDG_DATA_DIRS", m_root + "/data-dirs");
    Set("XDG_RUNTIME_DIR", RuntimeDir());
}

PrivateDesktop::~PrivateDesktop()
{
    for (const auto& saved : m_saved) {
        if (saved.present)
            setenv(saved.name.c_str(), saved.value.c_str(), 1);
        else
            unsetenv(saved.name.c_str());
    }
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

void PrivateDesktop::Set(const char* name, const std::string& value)
{
    const char* old = std::getenv(name);
    m_saved.push_back({name, old ? old : "", old != nullptr});
    setenv(name, value.c_str(), 1);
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
    const std::string limited = "timeout 20 " + commandLine + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(limited.c_str(), "r"), pclose);
    if (!pipe)
        return -1;
    char buffer[4096];
    while (const std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe.get()))
        output.append(buffer, got);
    const int status = pclose(pipe.release());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace winlite::progman::testing
