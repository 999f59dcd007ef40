#pragma once
// What the fault tests need of the machine: a small disk that fills up, and another user for
// the programs, whom file permissions stop even when the tests run as root (as CI does).

#include "automation/testing/ProgramDriver.h"

#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace winlite::faults {

// A tmpfs of a given size mounted on a folder, in a mount namespace of this test process's own,
// so that no mount outlives the test and the programs it starts see the same disk. Mounting
// needs root; Mounted() says whether it worked and Reason() why not.
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& folder, std::uintmax_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return m_mounted; }
    const std::string& Reason() const { return m_reason; }
    // Fills what is left with one file, until the disk refuses another byte.
    void FillUp() const;

private:
    std::filesystem::path m_folder;
    bool m_mounted = false;
    std::string m_reason;
};

// A vfat file system, as on a USB stick, looped from an image file onto a folder in the same
// private mount namespace: it refuses names with a colon and has no hard links. Needs root and
// Debian's dosfstools; Mounted() says whether it worked and Reason() why not.
class VfatDisk {
public:
    VfatDisk(const std::filesystem::path& folder, const std::filesystem::path& image, std::uintmax_t bytes);
    ~VfatDisk();
    VfatDisk(const VfatDisk&) = delete;
    VfatDisk& operator=(const VfatDisk&) = delete;

    bool Mounted() const { return m_mounted; }
    const std::string& Reason() const { return m_reason; }

private:
    std::filesystem::path m_folder;
    bool m_mounted = false;
    std::string m_reason;
};

// The user that programs run as: nobody (65534) when this process is root, else this process's
// own user, whom permissions stop anyway.
class ProgramUser {
public:
    static bool IsOther() { return ::geteuid() == 0; }

    // Starts `program` in the driver as that user. The driver's folder becomes the user's,
    // as its automation socket must be.
    static void Start(automation::testing::ProgramDriver& driver, const std::filesystem::path& program,
                      const std::vector<std::string>& environment);
    // Gives a folder and everything in it to that user.
    static void Give(const std::filesystem::path& folder);
};

// While it lives, this process acts as the program's user, so that the program's automation
// server, which serves only its own user, takes the connection made meanwhile.
class ActingAsProgramUser {
public:
    ActingAsProgramUser();
    ~ActingAsProgramUser();
    ActingAsProgramUser(const ActingAsProgramUser&) = delete;
    ActingAsProgramUser& operator=(const ActingAsProgramUser&) = delete;

private:
    bool m_switched;
};

// Every file below a folder, as "relative/path: content" lines in name order (a program, by its
// size), to compare a folder before and after.
std::string DescribeFolder(const std::filesystem::path& folder);

void WriteFile(const std::filesystem::path& path, const std::string& bytes);
std::string ReadFile(const std::filesystem::path& path);

}  // namespace winlite::faults
