#include "WordListTestFixture.h"

namespace {

// A program whose path does not fit the 1024 characters it is read with has no known
// directory: the word file is not looked for in a parent folder or the current directory.
TEST_F(WordListTest, AProgramPathTooLongForItsBufferIsNeverCutToAParent)
{
    std::string deep = "GAMES";
    for (const char letter : {'A', 'B', 'C', 'D', 'E', 'F'})
        deep += "/" + std::string(200, letter);  // a name is at most 255 bytes
    drive.MakeFolder(deep);
    drive.WriteFile("dialwd.dat", "KEYPAD\n");  // in the current directory, C:\ .
    drive.WriteFile(deep.substr(0, deep.rfind('/')) + "/dialwd.dat", "KEYPAD\n");  // in the parent
    winlite::dos::SetModuleHostPathForTesting(drive.HostPath(deep + "/dialwd"));

    EXPECT_EQ(GetProgramDirectory(), "");
    CWordList list;
    ExpectFatalMessage([&] { list.Load(); }, "Cannot read dictionary file dialwd.dat.");
    EXPECT_EQ(list.GetCount(), 0);
}

}  // namespace
