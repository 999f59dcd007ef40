/*
 * Checks moving and deleting files by DOS path, looking at the temporary drive's host files after
 * each call to see what really happened. The failing calls matter as much as the others: a refused
 * or faulted move has to leave the source, and any existing target, as they were.
 */
#include "dos/FileServices.h"

#include "dos/FileFaults.h"
#include "dos/testing/TemporaryDrive.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using winlite::testing::TemporaryDrive;

TEST(FileServices, MoveFileExReplacesAnExistingFile)
{
    TemporaryDrive drive;
    drive.WriteFile("dialwd.tmp", "new");
    drive.WriteFile("DIALWD.DAT", "old");
    EXPECT_TRUE(MoveFileExA("C:\\dialwd.tmp", "C:\\dialwd.dat", MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(drive.ReadFile("DIALWD.DAT"), "new");  // the existing name, found without regard to case
    EXPECT_FALSE(drive.Exists("dialwd.tmp"));
    // The first move took the source away, so the same call now fails.
    EXPECT_FALSE(MoveFileExA("C:\\dialwd.tmp", "C:\\dialwd.dat", MOVEFILE_REPLACE_EXISTING));
}

TEST(FileServices, MoveFileRefusesToReplace)
{
    TemporaryDrive drive;
    drive.WriteFile("a", "A");
    drive.WriteFile("b", "B");
    // MoveFileA takes no flags, so there is no way to ask it to replace b.
    EXPECT_FALSE(MoveFileA("C:\\a", "C:\\b"));
    EXPECT_EQ(drive.ReadFile("b"), "B");
    EXPECT_TRUE(MoveFileA("C:\\a", "C:\\c"));
    EXPECT_EQ(drive.ReadFile("c"), "A");
}

TEST(FileServices, ReplacingAFolderFails)
{
    TemporaryDrive drive;
    drive.WriteFile("a", "A");
    drive.MakeFolder("folder");
    // The replace flag covers files only; a folder as target is refused even when empty.
    EXPECT_FALSE(MoveFileExA("C:\\a", "C:\\folder", MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(drive.ReadFile("a"), "A");
}

TEST(FileServices, DeleteFileDeletesFilesOnly)
{
    TemporaryDrive drive;
    drive.WriteFile("x.tmp", "");
    drive.MakeFolder("folder");
    EXPECT_TRUE(DeleteFileA("C:\\X.TMP"));
    EXPECT_FALSE(drive.Exists("x.tmp"));
    EXPECT_FALSE(DeleteFileA("C:\\X.TMP"));
    EXPECT_FALSE(DeleteFileA("C:\\folder"));
}

TEST(FileServices, InjectedRenameFaultLeavesBothFiles)
{
    TemporaryDrive drive;
    drive.WriteFile("a", "A");
    drive.WriteFile("b", "B");
    // The hook answers an errno value to make an operation fail, or 0 to let it go on. It stays in
    // place until it is replaced, so it is cleared before the test ends.
    winlite::dos::SetFileFaultHookForTesting([](winlite::dos::FileOperation operation, const std::string&) { return operation == winlite::dos::FileOperation::rename ? EIO : 0; });
    EXPECT_FALSE(MoveFileExA("C:\\a", "C:\\b", MOVEFILE_REPLACE_EXISTING));
    winlite::dos::SetFileFaultHookForTesting({});
    EXPECT_EQ(drive.ReadFile("a"), "A");
    EXPECT_EQ(drive.ReadFile("b"), "B");
}

}  // namespace
