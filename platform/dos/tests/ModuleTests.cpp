/*
 * Checks the program's own DOS path and the folder derived from it, mostly with a host path set by
 * the test in place of the real one. That setting is shared by the whole process, so each test
 * that uses it resets it to empty; the test that looks for the real program depends on this.
 */
#include "dos/Module.h"

#include "dos/testing/TemporaryDrive.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(GetModuleFileName, AnswersTheProgramsDosPath)
{
    winlite::testing::TemporaryDrive drive;
    drive.MakeFolder("Games");
    winlite::dos::SetModuleHostPathForTesting(drive.HostPath("Games/dialwd"));
    char buffer[1024];
    std::memset(buffer, '#', sizeof buffer);
    // The answer is the length without the terminating zero.
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, sizeof buffer), 15u);
    EXPECT_STREQ(buffer, "C:\\Games\\dialwd");

    std::memset(buffer, '#', sizeof buffer);
    // When the path is cut the answer is the buffer size, here five characters and the zero, which
    // is how a caller can tell.
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, 6), 6u);  // cut, and terminated
    EXPECT_STREQ(buffer, "C:\\Ga");
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, 0), 0u);
    winlite::dos::SetModuleHostPathForTesting("");
}

TEST(GetModuleFileName, WithoutTheSeamAnswersThisTestProgram)
{
    winlite::testing::TemporaryDrive drive;  // C: somewhere else, Z: the root
    char buffer[1024];
    ASSERT_GT(GetModuleFileNameA(nullptr, buffer, sizeof buffer), 0u);
    const std::string path(buffer);
    EXPECT_EQ(path.substr(0, 3), "Z:\\");
    // This is the file name of the test executable, so renaming that target breaks the test.
    EXPECT_EQ(path.substr(path.rfind('\\') + 1), "dos_tests");
}

}  // namespace

namespace {

TEST(GetModuleDirectory, IsThePathUpToItsLastBackslashOrUnknownWhenCut)
{
    winlite::testing::TemporaryDrive drive;
    const auto directoryFor = [&](const std::string& hostPath, DWORD size) {
        winlite::dos::SetModuleHostPathForTesting(hostPath);
        return std::string(winlite::dos::GetModuleDirectory(size).GetString());
    };
    EXPECT_EQ(directoryFor(drive.HostPath("DISK1/SETUP"), 1024), "C:\\DISK1\\");
    EXPECT_EQ(directoryFor(drive.HostPath("SETUP"), 1024), "C:\\");
    // "C:\DISK1\SETUP" is 14 characters: it needs a buffer of 15.
    EXPECT_EQ(directoryFor(drive.HostPath("DISK1/SETUP"), 15), "C:\\DISK1\\");
    // Cut to 13 characters the path would be C:\DISK1\SETU, whose folder is still right, yet any
    // cut path counts as unknown.
    EXPECT_EQ(directoryFor(drive.HostPath("DISK1/SETUP"), 14), "");  // never "C:\" instead
    // The DOS path has 1210 characters, too many for 1024. These folders are never created; the
    // translation does not need them to exist.
    const std::string deep = drive.HostPath(std::string(600, 'A') + "/" + std::string(600, 'B') + "/SETUP");
    EXPECT_EQ(directoryFor(deep, 1024), "");
    winlite::dos::SetModuleHostPathForTesting("");
}

}  // namespace
