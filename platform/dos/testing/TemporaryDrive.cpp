/*
 * Sets up a throwaway drive on the host and points the DOS layer at it through XDG_CONFIG_HOME,
 * which is process-wide, so two of these drives alive at once would share it. The constructor
 * writes the folders and the drive map before it changes the variable and resets the DOS state;
 * the destructor puts the variable back, resets again and then deletes the folders. The file
 * helpers work on host paths directly, past the DOS layer and its case rules.
 */
#include "dos/testing/TemporaryDrive.h"

#include "dos/ChangeWatch.h"

#include "dos/Directories.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace winlite::testing {

TemporaryDrive::TemporaryDrive(char letter)
{
    winlite::dos::OpenChangeWatchForTesting();  // the layer's one lasting descriptor, before a test counts its own
    std::string pattern = (std::filesystem::temp_directory_path() / "winlite-drive-XXXXXX").string();
    // mkdtemp writes the name it chose over the X characters, so the pattern holds the real folder
    // from here on.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    m_base = pattern;
    m_root = m_base + "/drive";
    std::filesystem::create_directories(m_root);
    std::filesystem::create_directories(m_base + "/config/winlite");
    std::ofstream(m_base + "/config/winlite/drives") << "# drives of a test\n" << letter << "=" << m_root << "\nZ=/\n";

    if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
        m_hadConfigHome = true;
        // Copied at once, as the setenv below may invalidate the pointer from getenv.
        m_savedConfigHome = old;
    }
    setenv("XDG_CONFIG_HOME", (m_base + "/config").c_str(), 1);
    winlite::dos::ResetDosStateForTesting(letter);
}

TemporaryDrive::~TemporaryDrive()
{
    if (m_hadConfigHome)
        setenv("XDG_CONFIG_HOME", m_savedConfigHome.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    winlite::dos::ResetDosStateForTesting();
    std::error_code ignored;
    // The error_code form does not throw for a folder that cannot be removed, which would end the
    // program from a destructor.
    std::filesystem::remove_all(m_base, ignored);
}

void TemporaryDrive::WriteFile(const std::string& relative, const std::string& bytes) const
{
    std::ofstream file(HostPath(relative), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TemporaryDrive::ReadFile(const std::string& relative) const
{
    std::ifstream file(HostPath(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool TemporaryDrive::Exists(const std::string& relative) const
{
    struct stat info {};
    // lstat does not follow links, so a symbolic link counts as there even when its target is
    // missing.
    return lstat(HostPath(relative).c_str(), &info) == 0;
}

void TemporaryDrive::WriteDriveMap(const std::string& lines) const
{
    // A new file renamed over the old one is a new inode, so the change is seen at once
    // however quickly it follows the last one.
    const std::string next = DriveMapFile() + ".new";
    // The unnamed stream closes at the end of this statement, so the lines are in the file before
    // it is renamed.
    std::ofstream(next, std::ios::trunc) << lines;
    std::filesystem::rename(next, DriveMapFile());
}

void TemporaryDrive::MakeFolder(const std::string& relative) const { std::filesystem::create_directories(HostPath(relative)); }

}  // namespace winlite::testing
