// Copies of the game that save into one folder at the same moment: each waits for the other,
// then writes the word file as it stands plus its own added words.

#include "WordListTestFixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <set>

namespace {

// A well-formed word of seven keypad letters for a number (24 letters: no Q, no Z).
std::string WordFor(int number)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPRSTUVWXY";
    std::string word(7, 'A');
    for (int i = 6; i >= 0; --i, number /= 24)
        word[static_cast<std::size_t>(i)] = kLetters[number % 24];
    return word;
}

bool IsWellFormed(const std::string& line)
{
    CString word(line.c_str());
    return CWordList::IsValidWord(word) && word == line.c_str();
}

TEST_F(WordListTest, ASaveKeepsTheWordsThatAnotherCopySavedMeanwhile)
{
    WriteWordFile("KEYPAD\r\nPHONES\r\n");
    CWordList list;
    Load(list);
    WriteWordFile("KEYPAD\r\nPHONES\r\nDIALED\r\nKEYPADS\r\n");  // another copy saved these
    for (const char* text : {"keypads", "ringer"}) {
        CString word(text);
        list.Add(word);
    }
    shell.QueueAnswer(IDYES);
    ASSERT_NO_THROW(list.SaveIfModified());
    // KEYPADS, which both added, is written once; RINGER (bucket 55) joins the others.
    EXPECT_EQ(WordFile(), "DIALED\r\nKEYPADS\r\nKEYPAD\r\nRINGER\r\nPHONES\r\n");
}

TEST_F(WordListTest, ASaveWritesItsOwnListWhenTheWordFileIsGoneOrHoldsNoWordMeanwhile)
{
    // What another hand left of the word file between this run's load and its save.
    const std::optional<std::string> leftOvers[] = {std::nullopt, "", "12\r\nA\r\nTOOLONGFORAKEY\r\n"};
    for (const auto& leftOver : leftOvers) {
        SCOPED_TRACE(leftOver ? "the file holds \"" + *leftOver + "\"" : "the file is gone");
        WriteWordFile("KEYPAD\r\nPHONES\r\n");
        CWordList list;
        Load(list);
        if (leftOver)
            WriteWordFile(*leftOver);
        else
            ASSERT_EQ(unlink(drive.HostPath("Games/dialwd.dat").c_str()), 0);
        CString word("dialed");
        list.Add(word);
        shell.QueueAnswer(IDYES);
        ASSERT_NO_THROW(list.SaveIfModified());
        EXPECT_EQ(WordFile(), "DIALED\r\nKEYPAD\r\nPHONES\r\n");
    }
}

TEST_F(WordListTest, TwoCopiesSavingAtOnceLoseNoWordAndWriteNoStrayLine)
{
    constexpr int kRounds = 40;
    constexpr int kInitialWords = 4000;
    constexpr int kAddedPerCopy = 3;
    std::string initial;
    for (int n = 0; n < kInitialWords; ++n)
        initial += WordFor(n) + "\r\n";

    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        WriteWordFile(initial);
        int barrier[2];
        ASSERT_EQ(pipe(barrier), 0);
        pid_t copies[2];
        std::vector<std::string> added[2];
        for (int copy = 0; copy < 2; ++copy) {
            for (int k = 0; k < kAddedPerCopy; ++k)
                added[copy].push_back(WordFor(kInitialWords + (round * 2 + copy) * kAddedPerCopy + k));
            copies[copy] = fork();
            ASSERT_GE(copies[copy], 0);
            if (copies[copy] == 0) {
                // The copy loads, adds its words, and saves when both are ready.
                close(barrier[1]);
                CWordList list;
                list.Load();
                for (const std::string& text : added[copy]) {
                    CString word(text.c_str());
                    list.Add(word);
                }
                char byte;
                (void)read(barrier[0], &byte, 1);
                shell.QueueAnswer(IDYES);
                try {
                    list.SaveIfModified();
                } catch (const winlite::testing::ProcessExit& exit) {
                    _exit(static_cast<int>(exit.code));
                }
                _exit(0);
            }
        }
        close(barrier[0]);
        close(barrier[1]);  // both copies go

        std::set<std::string> expected;
        for (int n = 0; n < kInitialWords; ++n)
            expected.insert(WordFor(n));
        for (int copy = 0; copy < 2; ++copy) {
            int status = 0;
            ASSERT_EQ(waitpid(copies[copy], &status, 0), copies[copy]);
            ASSERT_TRUE(WIFEXITED(status));
            // A copy that reported a failed save promised nothing; one that did not, its words.
            if (WEXITSTATUS(status) == 0)
                expected.insert(added[copy].begin(), added[copy].end());
        }

        const std::vector<std::string> lines = SavedLines(WordFile());
        for (const std::string& line : lines)
            ASSERT_TRUE(IsWellFormed(line)) << "a stray line: \"" << line << "\"";
        const std::set<std::string> saved(lines.begin(), lines.end());
        EXPECT_EQ(saved.size(), lines.size()) << "a word written twice";
        for (const std::string& word : expected)
            ASSERT_TRUE(saved.count(word)) << word << " was reported saved but is missing";
        EXPECT_FALSE(drive.Exists("Games/dialwd.tmp"));
    }
}

}  // namespace
