// A save that fails anywhere before the rename ends the program after message 116 and leaves
// the word file exactly as it was.

#include "WordListTestFixture.h"

#include <unistd.h>

#include <cerrno>

namespace {

using winlite::dos::FileOperation;

constexpr const char* kCannotSave = "Cannot save the dictionary file.";
constexpr const char* kOriginal = "KEYPAD\r\nDIALED\r\nPHONES\r\n";

// PrepareSave brings a list to the point where SaveIfModified will ask, be told Yes and write.
// Each test then spoils one part of the save and compares the word file with kOriginal byte by
// byte.
class WordListSaveFailure : public WordListTest {
protected:
    // A loaded list with one added word and the save question answered Yes.
    void PrepareSave(CWordList& list)
    {
        WriteWordFile(kOriginal);
        Load(list);
        CString word("keypads");
        list.Add(word);
        // Queued after Load, because that helper clears the shell.
        shell.QueueAnswer(IDYES);
    }
};

TEST_F(WordListSaveFailure, TemporaryFileThatCannotBeMade)
{
    drive.MakeFolder("Games/dialwd.tmp");  // a folder of that name: no file can be created
    CWordList list;
    PrepareSave(list);
    ExpectFatalMessage([&] { list.SaveIfModified(); }, kCannotSave);
    EXPECT_EQ(WordFile(), kOriginal);
    EXPECT_EQ(shell.WaitCursorDepth(), 0);
}

TEST_F(WordListSaveFailure, FullDisk)
{
    // Opening the temporary name follows the link to /dev/full, where opening works but writing
    // fails with ENOSPC. The failure therefore comes later than in the folder test above.
    ASSERT_EQ(symlink("/dev/full", drive.HostPath("Games/dialwd.tmp").c_str()), 0);
    CWordList list;
    PrepareSave(list);
    ExpectFatalMessage([&] { list.SaveIfModified(); }, kCannotSave);
    EXPECT_EQ(WordFile(), kOriginal);
}

TEST_F(WordListSaveFailure, AtAnyStepTheWordFileStaysWhole)
{
    const FileOperation steps[] = {FileOperation::open, FileOperation::write, FileOperation::flush, FileOperation::close, FileOperation::rename};
    for (const FileOperation failing : steps) {
        SCOPED_TRACE(static_cast<int>(failing));
        shell.Clear();
        CWordList list;
        PrepareSave(list);
        // Set only after PrepareSave, since loading passes through the same hook and a failing
        // open would end the program too early. EIO fails the chosen step, and 0 lets the others
        // run.
        winlite::dos::SetFileFaultHookForTesting([failing](FileOperation operation, const std::string&) { return operation == failing ? EIO : 0; });
        ExpectFatalMessage([&] { list.SaveIfModified(); }, kCannotSave);
        // Removed before the next round loads its list.
        winlite::dos::SetFileFaultHookForTesting({});
        EXPECT_EQ(WordFile(), kOriginal);
    }
}

TEST_F(WordListSaveFailure, TheWordFileIsNeverDeletedBeforeTheRename)
{
    CWordList list;
    PrepareSave(list);
    bool wordFileSeenAtRename = false;
    winlite::dos::SetFileFaultHookForTesting([&](FileOperation operation, const std::string& hostPath) {
        if (operation == FileOperation::remove)
            ADD_FAILURE() << "deleted " << hostPath;
        // The hook runs before the operation it is told about, so the old file must still be whole
        // here.
        if (operation == FileOperation::rename)
            wordFileSeenAtRename = drive.ReadFile("Games/dialwd.dat") == kOriginal;
        return 0;
    });
    ASSERT_NO_THROW(list.SaveIfModified());
    EXPECT_TRUE(wordFileSeenAtRename);
    EXPECT_EQ(WordFile(), "DIALED\r\nKEYPADS\r\nKEYPAD\r\nPHONES\r\n");  // buckets 19, 29, 46, 61
}

}  // namespace
