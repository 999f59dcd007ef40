#pragma once
// A drive for tests: a fresh temporary host folder mapped to a drive letter (and Z: to the
// root) through a private drive map file, removed again with everything in it. While it
// lives, its drive is current and every drive starts at its root; afterwards the DOS state
// is as at start. The layer's one lasting descriptor (dos/ChangeWatch.h) is open from its
// start, so that a test may count the descriptors it leaves open.
//
//     winlite::testing::TemporaryDrive drive;          // C: is a new empty folder
//     drive.WriteFile("dialwd.dat", "KEYPAD\r\n");
//     winlite::dos::ToHostPath("C:\\DIALWD.DAT") == drive.HostPath("dialwd.dat");

#include <string>

namespace winlite::testing {

class TemporaryDrive {
public:
    explicit TemporaryDrive(char letter = 'C');
    TemporaryDrive(const TemporaryDrive&) = delete;
    TemporaryDrive& operator=(const TemporaryDrive&) = delete;
    ~TemporaryDrive();

    // The host folder of the drive.
    const std::string& Root() const { return m_root; }
    // The host path of a path relative to the drive's root ('/' separated).
    std::string HostPath(const std::string& relative) const { return m_root + "/" + relative; }

    void WriteFile(const std::string& relative, const std::string& bytes) const;
    // The whole content, or an empty string when the file cannot be read.
    std::string ReadFile(const std::string& relative) const;
    bool Exists(const std::string& relative) const;
    void MakeFolder(const std::string& relative) const;

    // Replaces the drive map with these lines ("D=/host/folder"); the map file is the
    // drive's own, so the change ends with the drive.
    void WriteDriveMap(const std::string& lines) const;
    // The host path of the drive map file.
    std::string DriveMapFile() const { return m_base + "/config/winlite/drives"; }

private:
    std::string m_base;  // holds the drive folder and the configuration folder
    std::string m_root;
    std::string m_savedConfigHome;
    bool m_hadConfigHome = false;
};

}  // namespace winlite::testing
