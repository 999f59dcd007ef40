/*
 * Points the process's XDG variables at a fresh temporary tree and puts the old values back at the
 * end. Set records each previous value before changing it, and the destructor replays that record.
 * The environment belongs to the whole process, so sessions that overlap must end in reverse order
 * of their start.
 */
#include "dde/testing/PrivateSession.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace winlite::testing {

PrivateSession::PrivateSession()
{
    // mkdtemp replaces the X characters in place, which is why it needs a string it may write to.
    std::string pattern = (std::filesystem::temp_directory_path() / "winlite-session-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a private session folder");
    m_root = pattern;
    m_configHome = m_root + "/config";
    m_dataHome = m_root + "/data";
    m_dataDir = m_root + "/system";
    m_runtimeDir = m_root + "/run";
    for (const std::string* folder : {&m_configHome, &m_dataHome, &m_dataDir, &m_runtimeDir})
        std::filesystem::create_directories(*folder);
    ::chmod(m_runtimeDir.c_str(), 0700);
    Set("XDG_CONFIG_HOME", m_configHome);
    Set("XDG_DATA_HOME", m_dataHome);
    Set("XDG_DATA_DIRS", m_dataDir);
    Set("XDG_RUNTIME_DIR", m_runtimeDir);
    Set("WINLITE_BUILD_SERVICES", "0");
}

PrivateSession::~PrivateSession()
{
    // Backwards, so that a variable set twice would end with its oldest value.
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
        if (it->present)
            ::setenv(it->name.c_str(), it->value.c_str(), 1);
        else
            ::unsetenv(it->name.c_str());
    }
    // The error code overload reports a failed removal without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

void PrivateSession::Set(const char* name, const std::string& value)
{
    // The old value is copied before setenv, which may invalidate the pointer.
    const char* old = std::getenv(name);
    m_saved.push_back(Saved{name, old ? old : "", old != nullptr});
    ::setenv(name, value.c_str(), 1);
}

void PrivateSession::AddActivationFile(const std::string& name, const std::string& program, bool systemFolder) const
{
    // The name is used as given, while the lookup uses the upper-case service name, so pass
    // "PROGMAN" and not "progman".
    const std::filesystem::path folder =
        std::filesystem::path(systemFolder ? m_dataDir : m_dataHome) / "winlite" / "services";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / name) << "# started when nobody serves " << name << "\nExec=" << program << "\n";
}

}  // namespace winlite::testing
