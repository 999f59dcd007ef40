// The run's helpers on their own: free space, creating the directory path and taking it back.

#include "SetupShellTestbed.h"

#include "SetupRun.h"
#include "dos/Directories.h"
#include "dos/DiskFree.h"
#include "dos/DosState.h"
#include "dos/FullPath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using setup_testing::SetupTestbed;

std::vector<std::string> Entries(const CStringArray& list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetSize(); ++i)
        entries.emplace_back(list[i]);
    return entries;
}

std::string CurrentDirectory()
{
    char buffer[260];
    return winlite::crt::_fullpath(buffer, ".", sizeof buffer) ? buffer : "(none)";
}

class SetupRunHelpers : public testing::Test {
protected:
    SetupRunHelpers()
    {
        bed.MapDrives({{'C', ""}, {'D', "d"}});
        bed.drive.MakeFolder("../d/GAMES");
    }
    ~SetupRunHelpers() override { winlite::dos::ClearDiskFreeForTesting(); }

    bool OnD(const std::string& relative) const { return bed.drive.Exists("../d/" + relative); }

    SetupTestbed bed{"[Setup]\nCaption=Setup\n"};
};

TEST_F(SetupRunHelpers, FreeSpaceIsTheProductOfTheDrivesFiguresInSinglePrecision)
{
    const struct {
        unsigned clusters, sectors, bytes;
        char letter;
        float expected;
    } cases[] = {
        {1000, 1, 512, 'D', 512000.0f},
        {1000, 1, 512, 'd', 512000.0f},
        {0, 8, 512, 'D', 0.0f},
        {32768, 1, 512, 'D', 16777216.0f},
        // 16 842 495 bytes need 25 bits: a single-precision number holds 16 842 496.
        {65535, 1, 257, 'D', 16842496.0f},
        {65535, 64, 512, 'D', 2147450880.0f},
    };
    for (const auto& c : cases) {
        winlite::dos::SetDiskFreeForTesting(4, {65535, c.clusters, c.sectors, c.bytes});
        EXPECT_EQ(GetDriveFreeSpace(c.letter), c.expected) << c.clusters << " x " << c.sectors << " x " << c.bytes;
    }
    EXPECT_EQ(GetDriveFreeSpace('Q'), 0.0f) << "a drive that is not there";
}

TEST_F(SetupRunHelpers, OnlyTheMissingLevelsAreCreatedAndListedShallowestFirst)
{
    CStringArray created;
    created.Add("left over from before");
    EXPECT_TRUE(CreateDirectoryPath("D:\\GAMES\\WORD\\DATA", created));
    EXPECT_EQ(Entries(created), (std::vector<std::string>{"D:\\GAMES\\WORD", "D:\\GAMES\\WORD\\DATA"}));
    EXPECT_TRUE(OnD("GAMES/WORD/DATA"));

    // A path that exists already is accepted, and nothing is listed.
    EXPECT_TRUE(CreateDirectoryPath("D:\\GAMES\\WORD\\DATA", created));
    EXPECT_TRUE(Entries(created).empty());
    // So is a drive's root.
    EXPECT_TRUE(CreateDirectoryPath("C:\\", created));
    EXPECT_TRUE(Entries(created).empty());
}

TEST_F(SetupRunHelpers, ALevelThatCannotBeMadeTakesBackTheLevelsMadeBeforeIt)
{
    // Each of these letters takes two bytes on the host: the name is too long for it.
    const std::string tooLong(200, '\xC9');
    CStringArray created;
    EXPECT_FALSE(CreateDirectoryPath(("D:\\NEW1\\NEW2\\" + tooLong + "\\DATA").c_str(), created));
    EXPECT_TRUE(Entries(created).empty());
    EXPECT_FALSE(OnD("NEW1"));

    // A file in the way of a directory counts as there, and the level below it fails.
    bed.drive.WriteFile("../d/GAMES/README", "");
    EXPECT_FALSE(CreateDirectoryPath("D:\\GAMES\\README\\DATA", created));
    EXPECT_TRUE(Entries(created).empty());
    EXPECT_TRUE(OnD("GAMES/README"));
}

TEST_F(SetupRunHelpers, RemovalGoesDeepestFirstFromTheRootOfTheDrive)
{
    CStringArray created;
    ASSERT_TRUE(CreateDirectoryPath("D:\\GAMES\\WORD\\DATA", created));
    // As the run leaves it: D:'s current directory is the target, C: is the current drive.
    ASSERT_EQ(winlite::crt::chdir("D:\\GAMES\\WORD\\DATA"), 0);
    RemoveCreatedDirectories(created);
    EXPECT_TRUE(Entries(created).empty());
    EXPECT_FALSE(OnD("GAMES/WORD"));
    EXPECT_TRUE(OnD("GAMES"));
    EXPECT_EQ(winlite::dos::CurrentDriveLetter(), 'D');
    EXPECT_EQ(CurrentDirectory(), "D:\\");
}

TEST_F(SetupRunHelpers, ADirectoryThatIsNotEmptyStaysAndTheRestGoes)
{
    CStringArray created;
    ASSERT_TRUE(CreateDirectoryPath("D:\\GAMES\\WORD\\DATA", created));
    bed.drive.WriteFile("../d/GAMES/WORD/KEEP.TXT", "mine");
    RemoveCreatedDirectories(created);
    EXPECT_TRUE(Entries(created).empty());
    EXPECT_FALSE(OnD("GAMES/WORD/DATA"));
    EXPECT_TRUE(OnD("GAMES/WORD/KEEP.TXT"));

    // An empty list leaves the current drive as it was.
    winlite::crt::_dos_setdrive(3, nullptr);
    RemoveCreatedDirectories(created);
    EXPECT_EQ(winlite::dos::CurrentDriveLetter(), 'C');
}

TEST_F(SetupRunHelpers, ADrivesRootIsNeverRemovedEvenWhenEmpty)
{
    bed.MapDrives({{'C', ""}, {'E', "e"}});
    CStringArray created;
    for (const char* root : {"E:\\", "e:\\"}) {
        created.Add(root);
        RemoveCreatedDirectories(created);
        EXPECT_TRUE(bed.drive.Exists("../e")) << root;
    }
    errno = 0;
    EXPECT_EQ(winlite::crt::rmdir("E:\\"), -1);
    EXPECT_EQ(errno, EACCES);
}

}  // namespace
