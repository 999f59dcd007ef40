// What the copy stage does to the files at its destinations: an earlier file of a
// destination's name is set aside in its folder, never over anything and never through a
// link, and every write of a destination is checked, its close and permission bits included.

#include "CopyDlgTestbed.h"

#include "SzddEncoder.h"
#include "lz/testing/ByteStrings.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using copy_testing::CopyStageTest;
using winlite::dos::FileOperation;
namespace fs = std::filesystem;

using CopyDestination = CopyStageTest;

std::string RandomBytes(std::size_t size)
{
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (auto& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

TEST_F(CopyDestination, AnEarlierFileIsSetAsideUnderAFreeNameAndNoLinkIsFollowed)
{
    WriteIni("Files=2\r\nFile1=A.TXT\r\nFile2=LINK.TXT\r\n");
    WriteSource("A.TXT", "the installer's");
    WriteSource("LINK.TXT", "the installer's link file");
    drive.WriteFile("APP/a.txt", "the user's own");
    // Something of the user's already has the first name an earlier file would go to, and it
    // is a link out of the folder.
    drive.WriteFile("OUTSIDE.TXT", "not to be touched");
    fs::create_symlink(drive.HostPath("OUTSIDE.TXT"), drive.HostPath("APP/a.txt:setup-aside"));
    // An earlier destination that is itself a link: the link goes aside, not what it names.
    fs::create_symlink(drive.HostPath("OUTSIDE.TXT"), drive.HostPath("APP/LINK.TXT"));

    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(FilesIn("APP"), (std::vector<std::string>{"A.TXT", "LINK.TXT", "LINK.TXT:setup-aside", "a.txt:setup-aside",
                                                        "a.txt:setup-aside-1"}));
    EXPECT_EQ(drive.ReadFile("APP/a.txt:setup-aside-1"), "the user's own");
    EXPECT_TRUE(fs::is_symlink(drive.HostPath("APP/a.txt:setup-aside")));
    EXPECT_TRUE(fs::is_symlink(drive.HostPath("APP/LINK.TXT:setup-aside")));
    EXPECT_FALSE(fs::is_symlink(drive.HostPath("APP/LINK.TXT")));
    EXPECT_EQ(drive.ReadFile("APP/LINK.TXT"), "the installer's link file");
    EXPECT_EQ(drive.ReadFile("OUTSIDE.TXT"), "not to be touched");

    // Taken back, each earlier file is where it was, under its own name; the user's link
    // that stood in the way is untouched.
    setAside.LetGo("C:\\APP\\A.TXT");
    setAside.LetGo("C:\\APP\\LINK.TXT");
    EXPECT_EQ(FilesIn("APP"), (std::vector<std::string>{"LINK.TXT", "a.txt", "a.txt:setup-aside"}));
    EXPECT_EQ(drive.ReadFile("APP/a.txt"), "the user's own");
    EXPECT_TRUE(fs::is_symlink(drive.HostPath("APP/LINK.TXT")));
    EXPECT_EQ(drive.ReadFile("OUTSIDE.TXT"), "not to be touched");
}

// As vfat does: a name with a colon is refused.
TEST_F(CopyDestination, WhereColonsAreRefusedAnEarlierFileIsSetAsideUnderTheOtherMark)
{
    onFileOperation = [](FileOperation operation, const std::string& path) {
        return operation == FileOperation::rename && path.find(':') != std::string::npos ? EINVAL : 0;
    };
    WriteIni("Files=1\r\nFile1=A.TXT\r\n");
    WriteSource("A.TXT", "the installer's");
    drive.WriteFile("APP/a.txt", "the user's own");
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(FilesIn("APP"), (std::vector<std::string>{"A.TXT", "a.txt.setup-aside"}));
    setAside.LetGo("C:\\APP\\A.TXT");
    EXPECT_EQ(FilesIn("APP"), std::vector<std::string>{"a.txt"});
    EXPECT_EQ(drive.ReadFile("APP/a.txt"), "the user's own");
}

TEST_F(CopyDestination, AFolderOfTheDestinationsNameStaysWhereItIs)
{
    WriteIni("Files=1\r\nFile1=A.TXT\r\n");
    WriteSource("A.TXT", "a");
    drive.MakeFolder("APP/A.TXT");
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Error:  Cannot open destination file C:\\APP\\A.TXT."});
    EXPECT_EQ(setAside.GetCount(), 0);
    EXPECT_TRUE(fs::is_directory(drive.HostPath("APP/A.TXT")));
}

// Each write of a destination that fails, on a plain and on a compressed source: the file is
// not copied, and the message is that of any write failure.
TEST_F(CopyDestination, EveryWriteOfADestinationIsChecked)
{
    const std::string original = RandomBytes(700000);  // some blocks of output
    winlite::lz::testing::StringSink compressed;
    mkdist::CompressSzdd({reinterpret_cast<const std::uint8_t*>(original.data()), original.size()}, 'T', compressed);
    WriteSource("PLAIN.DAT", original);
    WriteSource("PACKED.DA_", compressed.bytes);
    const std::string plainDest = drive.HostPath("APP/PLAIN.DAT");
    const std::string packedDest = drive.HostPath("APP/PACKED.DAT");

    struct Case {
        const char* name;
        const char* file;
        FileOperation operation;
        int failingCall;  // the call of that operation on the destination that fails; 0: the last
    } const cases[] = {
        {"the close of a plain file", "PLAIN.DAT", FileOperation::close, 1},
        {"the close of an expanded file", "PACKED.DA_", FileOperation::close, 1},
        {"the permission bits of a plain file", "PLAIN.DAT", FileOperation::permissions, 1},
        {"the permission bits of an expanded file", "PACKED.DA_", FileOperation::permissions, 1},
        {"the first block of an expanded file", "PACKED.DA_", FileOperation::write, 1},
        {"the last block of an expanded file", "PACKED.DA_", FileOperation::write, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dest = std::string(c.file) == "PLAIN.DAT" ? plainDest : packedDest;
        WriteIni(std::string("Files=2\r\nFile1=") + c.file + "\r\nFile2=PLAIN.DAT\r\n");
        // A first run counts the calls; the second fails the one asked for.
        int calls = 0;
        onFileOperation = [&](FileOperation operation, const std::string& path) {
            calls += operation == c.operation && path == dest;
            return 0;
        };
        ASSERT_EQ(Run(), 0);
        const int failing = c.failingCall > 0 ? c.failingCall : calls;
        ASSERT_GE(calls, failing);
        for (const auto& name : FilesIn("APP"))
            fs::remove(drive.HostPath("APP/" + name));
        shell.shown.clear();
        sourcesOpened.clear();

        calls = 0;
        onFileOperation = [&](FileOperation operation, const std::string& path) {
            return operation == c.operation && path == dest && ++calls == failing ? EIO : 0;
        };
        EXPECT_EQ(Run(), 1);
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Error:  Cannot uncompress file."});
        EXPECT_EQ(created.GetSize(), 1) << "the stage stops at that file";
        EXPECT_EQ(sourcesOpened.size(), 1u);
        onFileOperation = {};
        for (const auto& name : FilesIn("APP"))
            fs::remove(drive.HostPath("APP/" + name));
        shell.shown.clear();
        sourcesOpened.clear();
    }
}

}  // namespace
