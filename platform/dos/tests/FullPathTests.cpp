#include "dos/FullPath.h"

#include "dos/Directories.h"
#include "dos/testing/TemporaryDrive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using winlite::crt::_fullpath;

// The absolute form of `path` with a 260-byte buffer, or "(fails)"; the buffer is filled
// with a poison byte first, so that a failure that writes is told apart.
std::string FullPath(const char* path, std::size_t size = 260)
{
    char buffer[600];
    std::memset(buffer, '#', sizeof buffer);
    const char* result = _fullpath(buffer, path, size);
    if (!result)
        return "(fails)";
    EXPECT_EQ(result, buffer);
    return result;
}

class FullPathRules : public testing::Test {
protected:
    winlite::testing::TemporaryDrive drive;  // C: current, every drive at its root
};

TEST_F(FullPathRules, AbsolutePathsFollowTheDirectoryRules)
{
    struct Case {
        const char* path;
        const char* expected;
    } const cases[] = {
        {"C:\\GAMES\\WORD", "C:\\GAMES\\WORD"},
        {"D:\\GAMES\\WORD", "D:\\GAMES\\WORD"},  // no file system behind it is asked
        {"C:\\games\\Word", "C:\\games\\Word"},
        {"C:\\GAMES/WORD/DATA", "C:\\GAMES\\WORD\\DATA"},
        {"C:\\GAMES\\WORD\\", "C:\\GAMES\\WORD"},
        {"C:\\", "C:\\"},
        {"C:\\.", "C:\\"},
        {"C:\\GAMES\\.\\WORD\\.", "C:\\GAMES\\WORD"},
        {"C:\\GAMES\\..", "C:\\"},
        {"C:\\GAMES\\WORD\\..\\DATA", "C:\\GAMES\\DATA"},
        {"C:\\..", "(fails)"},
        {"C:\\GAMES\\..\\..", "(fails)"},
        {"C:\\\\GAMES", "(fails)"},
        {"C:\\GAMES\\\\WORD", "(fails)"},
        {"C:\\GAMES\\\\", "(fails)"},
        {"C:\\GAMES//", "(fails)"},
        {"C:\\A B\\\xC9.TOOLONGNAME", "C:\\A B\\\xC9.TOOLONGNAME"},  // names are copied as they stand
        {"C:\\A B\\*?:\xC9.TOOLONGNAME", "(fails)"},                     // but for what DOS refuses in them
        {"C:\\GAMES\\\x01", "(fails)"},
        {"C:\\GAMES\\C:", "(fails)"},
        {"C:\\...", "C:\\..."},
        {"c:\\x", "c:\\x"},  // the letter as written
    };
    for (const auto& c : cases)
        EXPECT_EQ(FullPath(c.path), c.expected) << c.path;
}

TEST_F(FullPathRules, RelativePathsStartAtTheCurrentDirectoryOfTheirDrive)
{
    drive.MakeFolder("GAMES/WORD");
    ASSERT_EQ(winlite::crt::chdir("C:\\GAMES\\WORD"), 0);
    struct Case {
        const char* path;
        const char* expected;
    } const cases[] = {
        {".", "C:\\GAMES\\WORD"},
        {"", "C:\\GAMES\\WORD"},
        {"DATA", "C:\\GAMES\\WORD\\DATA"},
        {"..", "C:\\GAMES"},
        {"..\\..\\X", "C:\\X"},
        {"..\\..\\..", "(fails)"},
        {"C:", "C:\\GAMES\\WORD"},
        {"C:DATA\\", "C:\\GAMES\\WORD\\DATA"},
        {"\\TOP", "C:\\TOP"},
        {"/TOP", "C:\\TOP"},
        {"Z:X", "Z:\\X"},  // another drive is still at its root
        {"DATA\\\\X", "(fails)"},
        {"\\\\SERVER\\SHARE", "(fails)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FullPath(c.path), c.expected) << c.path;
}

TEST_F(FullPathRules, TheResultMustFitTheBufferWithItsZero)
{
    const std::string fits = "C:\\" + std::string(256, 'A');      // 259 characters
    const std::string tooLong = "C:\\" + std::string(257, 'A');   // 260 characters
    EXPECT_EQ(FullPath(fits.c_str()), fits);
    EXPECT_EQ(FullPath(tooLong.c_str()), "(fails)");
    EXPECT_EQ(FullPath((fits + "\\").c_str()), fits);             // the dropped separator does not count
    EXPECT_EQ(FullPath((tooLong + "\\..").c_str()), "C:\\");      // nor does a name taken back
    EXPECT_EQ(FullPath("C:\\AB", 5), "(fails)");
    EXPECT_EQ(FullPath("C:\\AB", 6), "C:\\AB");
}

TEST_F(FullPathRules, NullArgumentsFail)
{
    char buffer[260];
    EXPECT_EQ(_fullpath(nullptr, "C:\\", 260), nullptr);
    EXPECT_EQ(_fullpath(buffer, nullptr, 260), nullptr);
    EXPECT_EQ(_fullpath(buffer, "C:\\", 0), nullptr);
}

}  // namespace
