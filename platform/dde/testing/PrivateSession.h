#pragma once
// A private desktop session for tests: fresh folders for XDG_CONFIG_HOME, XDG_DATA_HOME,
// XDG_DATA_DIRS and XDG_RUNTIME_DIR (so no test touches the user's menu or services), and
// the build's own activation files switched off (WINLITE_BUILD_SERVICES=0). Everything is
// restored and removed when it ends. Child processes started meanwhile inherit it.
//
//     winlite::testing::PrivateSession session;
//     session.AddActivationFile("PROGMAN", "/path/to/progman");

#include <string>
#include <vector>

namespace winlite::testing {

class PrivateSession {
public:
    PrivateSession();
    PrivateSession(const PrivateSession&) = delete;
    PrivateSession& operator=(const PrivateSession&) = delete;
    ~PrivateSession();

    const std::string& Root() const { return m_root; }  // holds the four folders
    const std::string& ConfigHome() const { return m_configHome; }
    const std::string& DataHome() const { return m_dataHome; }
    const std::string& DataDir() const { return m_dataDir; }  // the one folder of XDG_DATA_DIRS
    const std::string& RuntimeDir() const { return m_runtimeDir; }
    // The layer's private folder inside the runtime folder, where services listen.
    std::string ServiceFolder() const { return m_runtimeDir + "/winlite"; }

    // Writes the activation file winlite/services/NAME into the user's data folder (or into
    // the system's one) that names `program` (an absolute path).
    void AddActivationFile(const std::string& name, const std::string& program, bool systemFolder = false) const;

private:
    struct Saved {
        std::string name;
        std::string value;
        bool present = false;
    };
    void Set(const char* name, const std::string& value);

    std::string m_root;
    std::string m_configHome;
    std::string m_dataHome;
    std::string m_dataDir;
    std::string m_runtimeDir;
    std::vector<Saved> m_saved;
};

}  // namespace winlite::testing
