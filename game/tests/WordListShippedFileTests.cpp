// The word file made at build time loads, and holds each accepted word once.

#include "WordListTestFixture.h"

#include <fstream>
#include <iterator>
#include <set>

namespace {

TEST_F(WordListTest, ShippedWordFileHoldsEachAcceptedWordOnce)
{
    std::ifstream shipped(DIALWD_WORD_FILE, std::ios::binary);
    ASSERT_TRUE(shipped) << DIALWD_WORD_FILE;
    const std::string bytes((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    WriteWordFile(bytes);

    CWordList list;
    Load(list);
    const auto lines = SavedLines(bytes);
    EXPECT_GT(lines.size(), 10000u);
    EXPECT_EQ(static_cast<std::size_t>(list.GetCount()), lines.size());  // every line is a word
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), lines.size());
    for (const char* word : {"DIALED", "PHONES"})
        EXPECT_TRUE(list.Contains(CString(word))) << word;
    EXPECT_FALSE(list.Contains(CString("ZEBRAS")));
}

}  // namespace
