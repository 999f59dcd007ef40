#pragma once
// A private desktop for progman's tests: fresh folders for XDG_CONFIG_HOME, XDG_DATA_HOME,
// XDG_DATA_DIRS and XDG_RUNTIME_DIR, and a drive map with C: on a fresh folder and Z: on the
// root. Everything is restored and removed when it ends; child processes inherit it.

#include "progman/Folders.h"

#include <string>
#include <vector>

namespace winlite::progman::testing {

class PrivateDesktop {
public:
    PrivateDesktop();
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;
    ~PrivateDesktop();

    const std::string& Root() const { return m_root; }
    std::string DriveC() const { return m_root + "/drive"; }
    std::string DataHome() const { return m_root + "/data"; }
    std::string ConfigHome() const { return m_root + "/config"; }
    std::string RuntimeDir() const { return m_root + "/runtime"; }
    ProgmanFolders Folders() const { return ProgmanFolders::Below(DataHome(), ConfigHome()); }

    // Copies a host file to a path below C: ('/' separated), making its folders; the copy
    // keeps the file's permission bits.
    std::string Install(const std::string& hostFile, const std::string& relative) const;
    // Makes a folder below C: and answers its host path.
    std::string MakeFolder(const std::string& relative) const;

private:
    struct Saved {
        std::string name;
        std::string value;
        bool present = false;
    };
    void Set(const char* name, const std::string& value);

    std::string m_root;
    std::vector<Saved> m_saved;
};

// The whole content of a host file; empty when it cannot be read.
std::string ReadHostFile(const std::string& path);
// Runs a command line through the shell with a time limit; answers its exit status and fills
// `output` with what it wrote to stdout and stderr.
int RunCommand(const std::string& commandLine, std::string& output);

}  // namespace winlite::progman::testing
