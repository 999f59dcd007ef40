/*
 * Drives a word list through its whole life: a word file is written to the temporary drive,
 * loaded, extended with Add, saved, and read back as bytes. The fixture supplies the drive and a
 * scripted shell that records message boxes, wait cursors and exits. Its Load helper clears that
 * record, so later checks see only what happened after loading. Tests of hashing, validation and
 * lookup need neither and use a bare CWordList. Many expected results rest on the bucket number,
 * the sum of a word's character codes modulo 100, because saving and drawing both follow bucket
 * order.
 */
#include "WordListTestFixture.h"

#include "base/Random.h"

#include <cerrno>

namespace {

CString Stored(const char* text) { return CString(text); }

TEST_F(WordListTest, ProgramDirectoryEndsInABackslash)
{
    // The fixture puts the program at Games/dialwd on the drive. The program's name is dropped but
    // the backslash stays, so a file name can be appended directly.
    EXPECT_EQ(GetProgramDirectory(), "C:\\Games\\");
}

TEST_F(WordListTest, LoadTrimsCapitalisesAndSkipsWhatIsNotAWord)
{
    WriteWordFile(
        "  keypad \r\n"      // stored as KEYPAD
        "dialed\n"           // small letters are fine
        "\tPHONES\t\n"
        "abcde\n"            // 5 letters
        "abcdefghijk\n"      // 11 letters
        "queens\n"           // Q
        "zebras\n"           // Z
        "dial-up\n"          // hyphen
        "key pad\n"          // inner space
        "\n"
        "   \n"
        "abc1ef\n"
        "caf\xe9s\n"         // a byte of 0x80 and above
        "ABCDEFGHIJ\n"       // 10 letters
        "ABCDEF");           // a last line without a line end
    CWordList list;
    Load(list);
    EXPECT_EQ(list.GetCount(), 5);
    // Loading must not count as adding, or every run would end with the save question.
    EXPECT_FALSE(list.IsModified());
    for (const char* word : {"KEYPAD", "DIALED", "PHONES", "ABCDEFGHIJ", "ABCDEF"})
        EXPECT_TRUE(list.Contains(Stored(word))) << word;
    // The refused lines are looked up in capitals, the form they would have if they had been
    // stored by mistake.
    for (const char* word : {"ABCDE", "QUEENS", "ZEBRAS", "DIAL-UP", "KEY PAD", "ABC1EF"})
        EXPECT_FALSE(list.Contains(Stored(word))) << word;
}

// Compares two routes to the same list: Load on the whole file, and trimming, MakeUpper and Add on
// each line. The alphabet has no line feed, so a generated line cannot split in two, but it does
// have a carriage return, which may fall inside a line or at its end.
TEST_F(WordListTest, LoadTreatsEveryLineAsTrimmingCapitalsAndAddWould)
{
    // Lines of random bytes that are often nearly words, with blanks at either end.
    const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ \t\v\f\r-'1\x80\xc8\xff";
    std::string file;
    std::vector<std::string> lines;
    winlite::crt::srand(99);
    for (int n = 0; n < 3000; ++n) {
        std::string line;
        const int length = winlite::crt::rand() % 14;
        // The 1 taken off leaves out the literal's closing null character.
        for (int i = 0; i < length; ++i)
            line += alphabet[winlite::crt::rand() % (sizeof alphabet - 1)];
        lines.push_back(line);
        // Every third line ends in LF alone and the rest in CR LF, so both endings are covered.
        file += line + (n % 3 ? "\r\n" : "\n");
    }
    WriteWordFile(file);
    CWordList loaded;
    Load(loaded);

    CWordList expected;
    for (const auto& text : lines) {
        CString line(text);
        line.TrimRight();
        line.TrimLeft();
        line.MakeUpper();
        expected.Add(line);
    }
    // Random lines are seldom words; without enough accepted ones the comparison would prove
    // little.
    ASSERT_GT(expected.GetCount(), 50);
    EXPECT_EQ(loaded.GetCount(), expected.GetCount());

    // Saved, both lists give the same bytes.
    shell.QueueAnswer(IDYES);
    // Loading alone leaves the list unmodified and SaveIfModified would write nothing, so one word
    // is added to make it save. The other list gets the same word to stay equal.
    CString extra("dialed");
    loaded.Add(extra);
    ASSERT_NO_THROW(loaded.SaveIfModified());
    const std::string loadedBytes = WordFile();
    shell.QueueAnswer(IDYES);
    expected.Add(extra);
    ASSERT_NO_THROW(expected.SaveIfModified());
    EXPECT_EQ(WordFile(), loadedBytes);
}

TEST_F(WordListTest, LoadShowsTheWaitCursorAndNoMessage)
{
    WriteWordFile("KEYPAD\r\n");
    CWordList list;
    // Calls Load on the list itself, since the fixture's helper would clear the shell record
    // checked below.
    ASSERT_NO_THROW(list.Load());
    EXPECT_TRUE(shell.MessageBoxes().empty());
    EXPECT_EQ(shell.WaitCursorBegins(), 1);
    EXPECT_EQ(shell.WaitCursorDepth(), 0);
}

TEST_F(WordListTest, DuplicatesAreKeptCountedAndWrittenTwice)
{
    WriteWordFile("keypad\nDIALED\nKEYPAD\n");
    CWordList list;
    Load(list);
    EXPECT_EQ(list.GetCount(), 3);

    // Added only so that the list has something to save; the file then holds the three loaded
    // words and this one.
    CString added("phones");
    list.Add(added);
    shell.QueueAnswer(IDYES);
    ASSERT_NO_THROW(list.SaveIfModified());
    const auto lines = SavedLines(WordFile());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "KEYPAD"), 2);
    EXPECT_EQ(lines.size(), 4u);
}

TEST_F(WordListTest, MissingWordFileNamesItsFullPath)
{
    CWordList list;
    ExpectFatalMessage([&] { list.Load(); }, "Cannot read dictionary file C:\\Games\\dialwd.dat.");
}

TEST_F(WordListTest, WordFileWithoutAWordEndsTheProgram)
{
    // An empty file and a file whose lines are all refused must end the same way: abc is too short
    // and queens has a Q.
    for (const char* content : {"", "abc\nqueens\n\n  \r\n"}) {
        SCOPED_TRACE(content);
        shell.Clear();
        WriteWordFile(content);
        CWordList list;
        ExpectFatalMessage([&] { list.Load(); }, "Dictionary file contains no words.");
    }
}

TEST_F(WordListTest, ReadErrorInTheMiddleCountsAsAnUnreadableFile)
{
    // Large enough to need more than one read, so that the fault can strike after a first block
    // has arrived.
    std::string big;
    while (big.size() < 200000)
        big += "KEYPAD\r\n";
    WriteWordFile(big);
    int reads = 0;
    winlite::dos::SetFileFaultHookForTesting([&](winlite::dos::FileOperation operation, const std::string&) {
        // The counter goes up only for read operations, because && stops at any other kind. The
        // first read succeeds and the second fails, and a partly read list must not be accepted.
        return operation == winlite::dos::FileOperation::read && ++reads == 2 ? EIO : 0;
    });
    CWordList list;
    ExpectFatalMessage([&] { list.Load(); }, "Cannot read dictionary file C:\\Games\\dialwd.dat.");
}

TEST_F(WordListTest, WordFileThatIsAFolderCannotBeRead)
{
    // On Linux a folder can often be opened for reading and fails only when read, yet the message
    // must be the same as for a missing file.
    drive.MakeFolder("Games/dialwd.dat");
    CWordList list;
    ExpectFatalMessage([&] { list.Load(); }, "Cannot read dictionary file C:\\Games\\dialwd.dat.");
}

// IsValidWord changes the caller's string. The length is tested first, so abc and abcdefghijk come
// back untouched. Then each letter is capitalised before it is tested, and the work stops at the
// first refusal: aqbcde becomes AQbcde, with the Q already raised and the rest still small.
TEST(WordList, IsValidWordCapitalisesAsFarAsItTests)
{
    struct Case {
        const char* given;
        bool valid;
        const char* after;
    } const cases[] = {
        {"abc1ef", false, "ABC1ef"},
        {"abc", false, "abc"},
        {"keypad", true, "KEYPAD"},
        {"abcdefghij", true, "ABCDEFGHIJ"},
        {"abcdefghijk", false, "abcdefghijk"},
        {"aqbcde", false, "AQbcde"},
        {"abcdez", false, "ABCDEZ"},
        {"ab cdef", false, "AB cdef"},
        {"MNOPRS", true, "MNOPRS"},
    };
    for (const auto& c : cases) {
        CString word(c.given);
        EXPECT_EQ(CWordList::IsValidWord(word), c.valid) << c.given;
        EXPECT_EQ(word, c.after) << c.given;
    }
}

// ABCDEF adds up to 65+66+67+68+69+70 = 405, which gives bucket 5. Characters count as signed, so
// \xc8 is -56. The sign has to be tested on the sum and not on the remainder, as -100 % 100 is 0.
TEST(WordList, HashIsTheSumOfSignedCodesModulo100)
{
    struct Case {
        const char* word;
        int bucket;
    } const cases[] = {
        {"ABCDEF", 5},
        {"AAAAAA", 90},
        {"YYYYYYYYYY", 90},
        {"KEYPAD", 46},
        {"", 0},
        {"\xc8\xc8", -1},            // -112: below zero, no bucket
        {"\x9c", -1},                // -100: would be bucket 0 if the sign were dropped
        {"\xc8\xc8\x7f\x7f", 42},    // 142: high bytes with a positive sum do have a bucket
    };
    for (const auto& c : cases)
        EXPECT_EQ(CWordList::Hash(CString(c.word)), c.bucket) << c.word;
}

TEST(WordList, ContainsComparesExactlyAndNeverOutsideTheBuckets)
{
    CWordList list;
    CString word("keypad");
    // Add takes a variable because it capitalises the caller's string as well as storing it.
    list.Add(word);
    EXPECT_EQ(word, "KEYPAD");
    EXPECT_TRUE(list.Contains(CString("KEYPAD")));
    // The small letters add up to 638, bucket 38, while KEYPAD lies in bucket 46. Callers must
    // capitalise before they ask.
    EXPECT_FALSE(list.Contains(CString("keypad")));
    // Six times -56 is -336, so Hash gives -1, which must lead to a plain no and not to an index.
    EXPECT_FALSE(list.Contains(CString("\xc8\xc8\xc8\xc8\xc8\xc8")));
    EXPECT_FALSE(list.Contains(CString("\x9c")));
    // The empty string hashes to bucket 0, a real bucket, but no empty word can be stored there.
    EXPECT_FALSE(list.Contains(CString()));
}

TEST(WordList, AddStoresOnlyWellFormedWordsAndMarksTheList)
{
    CWordList list;
    CString bad("abc");
    list.Add(bad);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.IsModified());
    CString good("dialed");
    list.Add(good);
    // Add does not look for an equal word first, so the count rises again.
    list.Add(good);  // a second copy
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_TRUE(list.IsModified());
}

TEST_F(WordListTest, OneWordIsEveryDraw)
{
    WriteWordFile("keypad\n");
    CWordList list;
    Load(list);
    winlite::crt::srand(12345);
    for (int i = 0; i < 20; ++i) {
        // Starts with other text to show that the draw replaces it.
        CString drawn("unchanged");
        list.GetRandomWord(drawn);
        EXPECT_EQ(drawn, "KEYPAD");
    }
}

TEST_F(WordListTest, DrawIsWordRModNInSaveOrder)
{
    // Buckets 46 (KEYPAD), 19 (DIALED), 5 (ABCDEF), 46 again and 61 (PHONES): save order is
    // ABCDEF, DIALED, KEYPAD, KEYPAD, PHONES, so KEYPAD is drawn twice as often.
    WriteWordFile("KEYPAD\nDIALED\nABCDEF\nKEYPAD\n");
    CWordList list;
    Load(list);
    CString extra("phones");
    list.Add(extra);
    shell.QueueAnswer(IDYES);
    ASSERT_NO_THROW(list.SaveIfModified());
    const auto saveOrder = SavedLines(WordFile());
    ASSERT_EQ(saveOrder.size(), 5u);

    winlite::crt::srand(1);  // draws 41, 18467, 6334, 26500, 19169, ...
    const int first[] = {41, 18467, 6334, 26500, 19169};
    // With five words, r % 5 gives 1, 2, 4, 0 and 4: DIALED, KEYPAD, PHONES, ABCDEF and PHONES.
    for (int r : first) {
        CString drawn;
        list.GetRandomWord(drawn);
        EXPECT_EQ(drawn, saveOrder[static_cast<std::size_t>(r % 5)].c_str()) << "r = " << r;
    }
    winlite::crt::srand(777);
    for (int i = 0; i < 200; ++i) {
        winlite::crt::srand(static_cast<unsigned>(i));
        const int r = winlite::crt::rand();
        // Seeding again with the same number makes GetRandomWord draw the very r that was just
        // read.
        winlite::crt::srand(static_cast<unsigned>(i));
        CString drawn;
        list.GetRandomWord(drawn);
        ASSERT_EQ(drawn, saveOrder[static_cast<std::size_t>(r % 5)].c_str()) << "seed " << i;
    }
}

TEST_F(WordListTest, SavedFileIsInBucketOrderWithCrLf)
{
    WriteWordFile("KEYPAD\nDIALED\nABCDEF\n");  // buckets 46, 19, 5
    CWordList list;
    Load(list);
    CString added("keypads");  // bucket 29
    list.Add(added);
    shell.QueueAnswer(IDYES);
    ASSERT_NO_THROW(list.SaveIfModified());
    EXPECT_EQ(WordFile(), "ABCDEF\r\nDIALED\r\nKEYPADS\r\nKEYPAD\r\n");
    EXPECT_FALSE(drive.Exists("Games/dialwd.tmp"));
    EXPECT_EQ(shell.WaitCursorDepth(), 0);
    // Only the save's cursor is counted, as the fixture's Load cleared its own.
    EXPECT_EQ(shell.WaitCursorBegins(), 1);
}

TEST_F(WordListTest, AddedWordStandsAfterTheLastEarlierWordOfItsBucket)
{
    // ABCDEF and BBCDEE share bucket 5; ABCDEE is bucket 4, ABCDEG bucket 6.
    WriteWordFile("ABCDEG\nABCDEF\nABCDEE\nBBCDEE\n");
    CWordList list;
    Load(list);
    shell.QueueAnswer(IDYES);
    CString added("ACBDEF");  // bucket 5, added during play
    list.Add(added);
    ASSERT_NO_THROW(list.SaveIfModified());
    const auto firstSave = SavedLines(WordFile());
    // ABCDEF, BBCDEE and ACBDEF each add up to 405 and keep the order in which they came. ABCDEE
    // at 404 goes before them and ABCDEG at 406 after them.
    EXPECT_EQ(firstSave, (std::vector<std::string>{"ABCDEE", "ABCDEF", "BBCDEE", "ACBDEF", "ABCDEG"}));

    // Loading the saved file, adding one word and saving again inserts just that word.
    CWordList reloaded;
    Load(reloaded);
    CString another("BACDEF");  // bucket 5 too
    reloaded.Add(another);
    shell.QueueAnswer(IDYES);
    ASSERT_NO_THROW(reloaded.SaveIfModified());
    auto expected = firstSave;
    // Position 4 is just past the three words of bucket 5 and before ABCDEG.
    expected.insert(expected.begin() + 4, "BACDEF");
    EXPECT_EQ(SavedLines(WordFile()), expected);
}

TEST_F(WordListTest, NothingAddedMeansNoQuestionAndNoWriting)
{
    WriteWordFile("keypad\n");
    CWordList list;
    Load(list);
    ASSERT_NO_THROW(list.SaveIfModified());
    EXPECT_TRUE(shell.Calls().empty());
    // The small letters and bare LF prove that nothing was written, since a save would give KEYPAD
    // and CR LF.
    EXPECT_EQ(WordFile(), "keypad\n");
    EXPECT_FALSE(drive.Exists("Games/dialwd.tmp"));
}

TEST_F(WordListTest, TheQuestionIsAskedOncePerBatchOfAdditions)
{
    WriteWordFile("keypad\n");
    CWordList list;
    Load(list);
    CString word("dialed");
    list.Add(word);
    // Answering No also settles the matter: the list no longer counts as modified, though nothing
    // was written.
    ASSERT_NO_THROW(list.SaveIfModified());  // answered No (the script's default)
    ASSERT_NO_THROW(list.SaveIfModified());  // nothing added since: no question
    auto boxes = shell.MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "New words were added to the dictionary.  Save them?");
    // MB_YESNO (0x04) together with MB_ICONQUESTION (0x20).
    EXPECT_EQ(boxes[0].value, 0x24u);
    EXPECT_EQ(WordFile(), "keypad\n");
    EXPECT_EQ(shell.WaitCursorBegins(), 0);

    CString more("phones");
    list.Add(more);
    ASSERT_NO_THROW(list.SaveIfModified());  // a new batch asks again
    EXPECT_EQ(shell.MessageBoxes().size(), 2u);
}

}  // namespace
