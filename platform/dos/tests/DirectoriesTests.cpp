#include "dos/Directories.h"

#include "dos/Drives.h"
#include "dos/File.h"
#include "dos/FileFaults.h"
#include "dos/FullPath.h"
#include "dos/testing/TemporaryDrive.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace {

using winlite::crt::_dos_getdrive;
using winlite::crt::_dos_setdrive;
using winlite::crt::_fullpath;

// Drives count from 1 for A:, so C: is 3.
unsigned CurrentDrive()
{
    unsigned drive = 0;
    _dos_getdrive(&drive);
    return drive;
}

// Resolving "." shows the current directory of the current drive, and "D:." that of D:.
std::string Resolved(const char* path)
{
    char buffer[260];
    return _fullpath(buffer, path, sizeof buffer) ? buffer : "(fails)";
}

// What a call answered and the errno it left.
struct Outcome {
    int result;
    int error;
    bool operator==(const Outcome&) const = default;
};

template <class Call>
Outcome Called(Call call, const char* path)
{
    // Cleared first, so that an errno left by an earlier call cannot pass for this one's. After a
    // success errno is not looked at, which lets kDone match whatever the call left there.
    errno = 0;
    const int result = call(path);
    return {result, result == 0 ? 0 : errno};
}

// Every host path below a folder.
std::set<std::string> NamesBelow(const std::string& folder)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.insert(entry.path().string());
    return names;
}

constexpr Outcome kDone{0, 0};
constexpr Outcome kNotThere{-1, ENOENT};
constexpr Outcome kDenied{-1, EACCES};

// The drive that a global object sees while it is built: the DOS state is there before main.
const unsigned kDriveBeforeMain = CurrentDrive();

TEST(DosState, AtStartTheDriveOfTheWorkingFolderIsCurrentWithThatFolder)
{
    // getcwd allocates the text itself when given a null buffer, hence the free.
    std::unique_ptr<char, void (*)(void*)> cwd(getcwd(nullptr, 0), std::free);
    std::string expected = winlite::dos::ToDosPath(cwd.get());
    if (expected.empty())
        expected = "C:\\";  // no drive holds the working folder
    // The letter becomes a number: "C:\" gives 'C' - 'A' + 1 = 3.
    EXPECT_EQ(kDriveBeforeMain, static_cast<unsigned>(expected[0] - 'A' + 1));
    EXPECT_EQ(Resolved("."), expected);
}

// Two drives, C: and D:, each with a folder of its own.
class Drives : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(d);
        drive.WriteDriveMap("C=" + drive.Root() + "\nD=" + d + "\nZ=/\n");
        drive.MakeFolder("GAMES/WORD");
        drive.WriteFile("GAMES/README.TXT", "text");
        std::filesystem::create_directories(d + "/APPS");
    }

    winlite::testing::TemporaryDrive drive;
    // Built from drive, so it must stay declared after it. The folder lies beside the drive's root
    // in the same temporary base and is removed with it.
    const std::string d = std::filesystem::path(drive.Root()).parent_path() / "d";
};

TEST_F(Drives, TheCurrentDriveChangesOnlyToAMappedDrive)
{
    unsigned lastDrive = 0;
    EXPECT_EQ(CurrentDrive(), 3u);
    _dos_setdrive(4, &lastDrive);
    EXPECT_EQ(CurrentDrive(), 4u);
    EXPECT_EQ(lastDrive, 26u);
    // 0 lies below A:, 1 and 25 are A: and Y:, which the map lacks, and 27 and 1000 lie beyond Z:.
    for (const unsigned unmapped : {0u, 1u, 25u, 27u, 1000u}) {
        _dos_setdrive(unmapped, nullptr);
        EXPECT_EQ(CurrentDrive(), 4u) << unmapped;
    }
    _dos_setdrive(3, nullptr);
    EXPECT_EQ(CurrentDrive(), 3u);
}

TEST_F(Drives, EachDriveKeepsItsOwnCurrentDirectory)
{
    EXPECT_EQ(Resolved("."), "C:\\");
    ASSERT_EQ(winlite::crt::chdir("C:\\games\\WORD"), 0);
    ASSERT_EQ(winlite::crt::chdir("D:\\APPS"), 0);  // not the current drive: C: stays current
    EXPECT_EQ(CurrentDrive(), 3u);
    // The directory keeps the spelling given to chdir, although the host folder is GAMES.
    EXPECT_EQ(Resolved("."), "C:\\games\\WORD");
    EXPECT_EQ(Resolved("D:."), "D:\\APPS");

    _dos_setdrive(4, nullptr);
    EXPECT_EQ(Resolved("."), "D:\\APPS");
    // C: is no longer current, but its own directory C:\games\WORD still counts.
    EXPECT_EQ(Resolved("C:.."), "C:\\games");
    ASSERT_EQ(winlite::crt::chdir(".."), 0);
    EXPECT_EQ(Resolved("."), "D:\\");
    // The two ".." remove WORD and games, and GAMES is then entered from the root.
    ASSERT_EQ(winlite::crt::chdir("C:..\\..\\GAMES"), 0);  // relative to C:'s own directory
    EXPECT_EQ(Resolved("C:."), "C:\\GAMES");

    winlite::dos::ResetDosStateForTesting('C');
    EXPECT_EQ(CurrentDrive(), 3u);
    EXPECT_EQ(Resolved("."), "C:\\");
    EXPECT_EQ(Resolved("D:."), "D:\\");
}

// A file, a step above the root, an empty name and an unmapped drive all give ENOENT, as a missing
// folder does.
TEST_F(Drives, ChdirFailsForWhatIsNoDirectory)
{
    const struct {
        const char* path;
        Outcome outcome;
    } cases[] = {
        {"C:\\GAMES", kDone},
        {"C:\\", kDone},
        {"C:\\NOWHERE", kNotThere},
        {"C:\\GAMES\\README.TXT", kNotThere},
        {"C:\\..", kNotThere},
        {"C:\\GAMES\\\\WORD", kNotThere},
        {"Q:\\", kNotThere},
        {nullptr, kNotThere},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Called(winlite::crt::chdir, c.path), c.outcome) << (c.path ? c.path : "null");
    // The root was entered after GAMES, and the failures that followed left it current.
    EXPECT_EQ(Resolved("."), "C:\\");  // the last that succeeded
}

// A name already taken gives EACCES, whether it is a folder, a file or the root; a path that leads
// nowhere gives ENOENT. The byte 0xC9 in the last path must appear on the host as É in UTF-8.
TEST_F(Drives, MkdirTellsAnExistingNameFromAMissingParent)
{
    const struct {
        const char* path;
        Outcome outcome;
    } cases[] = {
        {"C:\\GAMES\\NEW", kDone},
        {"C:\\GAMES", kDenied},             // an existing directory
        {"C:\\games", kDenied},             // found without regard to case
        {"C:\\GAMES\\README.TXT", kDenied},  // an existing file
        {"C:\\", kDenied},
        {"C:\\MISSING\\NEW", kNotThere},
        {"C:\\A\\\\B", kNotThere},
        {"Q:\\NEW", kNotThere},
        {"D:\\APPS\\CAF\xC9", kDone},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Called(winlite::crt::mkdir, c.path), c.outcome) << c.path;
    EXPECT_TRUE(drive.Exists("GAMES/NEW"));
    EXPECT_TRUE(std::filesystem::is_directory(d + "/APPS/CAFÉ"));
}

// A caller takes access denied for a directory that is there already: a parent that the user
// may not write is no such thing.
TEST_F(Drives, MkdirWhereTheUserMayNotWriteIsNotTakenForAnExistingName)
{
    // Root may write anywhere: the child that tries runs as nobody.
    drive.MakeFolder("LOCKED/THERE");
    std::filesystem::permissions(drive.HostPath("LOCKED"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec
                                                            | std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    for (std::filesystem::path folder = drive.Root(); folder != folder.root_path(); folder = folder.parent_path()) {
        if (folder.string().find("winlite-drive-") != std::string::npos)
            std::filesystem::permissions(folder, std::filesystem::perms::others_exec | std::filesystem::perms::others_read,
                                         std::filesystem::perm_options::add);
    }
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                std::exit(2);
            if (Called(winlite::crt::mkdir, "C:\\LOCKED\\NEW") != kNotThere)
                std::exit(3);
            std::exit(Called(winlite::crt::mkdir, "C:\\LOCKED\\there") == kDenied ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_FALSE(drive.Exists("LOCKED/NEW"));
}

// DOS names cannot hold * ? < > | " or a colon but the drive's, nor control characters: every
// service refuses such a path as one that is not there, and nothing is made on the host.
TEST_F(Drives, NamesThatDosRefusesReachNoHostFile)
{
    drive.MakeFolder("GAMES/ODD*NAME?");  // a host folder of that name is no way in either
    drive.WriteFile("GAMES/A:B.TXT", "text");
    const std::set<std::string> before = NamesBelow(drive.Root());
    for (const char* path : {"C:\\ODD*NAME?", "C:\\GAMES\\ODD*NAME?", "C:\\C:\\GAMES", "C:\\GAMES\\A:B.TXT", "C:\\A<B",
                             "C:\\A>B", "C:\\A|B", "C:\\\"A\"", "C:\\TAB\tNAME", "C:\\GAMES:", "C:\\GAMES\\WORD\\X?\\Y"}) {
        EXPECT_EQ(Called(winlite::crt::mkdir, path), kNotThere) << path;
        EXPECT_EQ(Called(winlite::crt::chdir, path), kNotThere) << path;
        EXPECT_EQ(Called(winlite::crt::remove, path), kNotThere) << path;
        CFileException error;
        EXPECT_FALSE(CFile().Open(path, CFile::modeCreate | CFile::modeWrite, &error)) << path;
        EXPECT_EQ(error.m_cause, CFileException::fileNotFound) << path;
        EXPECT_EQ(Resolved(path), "(fails)") << path;
    }
    EXPECT_EQ(NamesBelow(drive.Root()), before);
    EXPECT_EQ(Resolved("C:GAMES"), "C:\\GAMES");  // the drive's own colon
    // A host name that DOS cannot hold has no DOS path.
    EXPECT_EQ(winlite::dos::ToDosPath(drive.HostPath("GAMES/A:B.TXT")), "");
    EXPECT_EQ(winlite::dos::ToDosPath(drive.HostPath("GAMES/ODD*NAME?/x")), "");
}

TEST_F(Drives, RmdirRemovesOnlyEmptyDirectoriesBelowTheRoots)
{
    drive.MakeFolder("EMPTY");
    drive.MakeFolder("HERE");
    // GAMES/WORD is empty and so is HERE: the first is refused just because it is the root of E:,
    // the second because it is the current directory of C:. EMPTY comes twice in the list, to be
    // removed and then found missing.
    drive.WriteDriveMap("C=" + drive.Root() + "\nD=" + d + "\nE=" + drive.HostPath("GAMES/WORD") + "\nZ=/\n");
    ASSERT_EQ(winlite::crt::chdir("C:\\HERE"), 0);
    const struct {
        const char* path;
        Outcome outcome;
    } cases[] = {
        {"C:\\EMPTY", kDone},
        {"C:\\EMPTY", kNotThere},
        {"C:\\GAMES", kDenied},             // not empty
        {"C:\\GAMES\\WORD", kDenied},       // the root of drive E:
        {"E:\\", kDenied},
        {"C:\\", kDenied},
        {"C:\\HERE", kDenied},              // the current directory of C:
        {"C:\\GAMES\\README.TXT", kNotThere},
        {"C:\\..", kNotThere},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Called(winlite::crt::rmdir, c.path), c.outcome) << c.path;
    EXPECT_TRUE(drive.Exists("GAMES/WORD"));
    EXPECT_TRUE(drive.Exists("HERE"));
}

TEST_F(Drives, RemoveDeletesFilesButNoDirectory)
{
    EXPECT_EQ(Called(winlite::crt::remove, "C:\\GAMES\\WORD"), kDenied);
    EXPECT_EQ(Called(winlite::crt::remove, "C:\\GAMES\\NONE.TXT"), kNotThere);
    EXPECT_EQ(Called(winlite::crt::remove, "c:\\games\\readme.txt"), kDone);
    drive.WriteFile("GAMES/README.TXT", "again");
    // The doubled separator is accepted here, while chdir and mkdir refuse it.
    EXPECT_EQ(Called(winlite::crt::remove, "C:\\GAMES\\\\README.TXT"), kDone);  // as a file open reads it
    EXPECT_FALSE(drive.Exists("GAMES/README.TXT"));

    drive.WriteFile("GAMES/LOCKED.TXT", "");
    // The hook makes the file operation fail with EPERM, which remove must report as EACCES.
    winlite::dos::SetFileFaultHookForTesting([](winlite::dos::FileOperation, const std::string&) { return EPERM; });
    EXPECT_EQ(Called(winlite::crt::remove, "C:\\GAMES\\LOCKED.TXT"), kDenied);
    // The hook outlives the test unless it is taken out, and later tests would then fail.
    winlite::dos::SetFileFaultHookForTesting(nullptr);
    EXPECT_TRUE(drive.Exists("GAMES/LOCKED.TXT"));
}

TEST_F(Drives, OneFolderByTwoNamesIsTheSameHostFile)
{
    // G: has GAMES as its root, and D:\LINK reaches the same folder through a symbolic link, so
    // both a second drive and a link are covered.
    drive.WriteDriveMap("C=" + drive.Root() + "\nD=" + d + "\nG=" + drive.HostPath("GAMES") + "\nZ=/\n");
    std::filesystem::create_directory_symlink(drive.HostPath("GAMES"), d + "/LINK");
    EXPECT_TRUE(winlite::dos::IsSameHostFile("C:\\GAMES", "G:\\"));
    EXPECT_TRUE(winlite::dos::IsSameHostFile("C:\\GAMES\\WORD", "d:\\link\\word"));
    EXPECT_FALSE(winlite::dos::IsSameHostFile("C:\\GAMES", "C:\\GAMES\\WORD"));
    // A missing file is not the same as anything, even under the same name.
    EXPECT_FALSE(winlite::dos::IsSameHostFile("C:\\MISSING", "C:\\MISSING"));
}

}  // namespace
