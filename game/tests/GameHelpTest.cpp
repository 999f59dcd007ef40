// The game's help file, as the build writes it beside the program.

#include "help/HelpFile.h"

#include <gtest/gtest.h>

namespace {

TEST(GameHelpTest, CoversPlayingTheKeypadTheScoreboardTheClockAndAddingWords)
{
    std::string error;
    const auto file = winlite::help::HelpFile::Load(DIALWD_HELP_FILE, &error);
    // Stops here when loading fails, because everything below dereferences the file; the loader's
    // error text goes into the report.
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->Title(), "Dialword 2 Help");
    for (const char* id : {"playing", "givingup", "keypad", "scoreboard", "clock", "addingwords", "leaving"}) {
        const auto topic = file->FindTopic(id);
        ASSERT_TRUE(topic) << id;
        // FindTopic answers an optional signed index into Topics(), so it is checked above before
        // it is dereferenced and converted.
        EXPECT_FALSE(file->Topics()[static_cast<std::size_t>(*topic)].body.empty()) << id;
        EXPECT_FALSE(file->Topics()[static_cast<std::size_t>(*topic)].keywords.empty()) << id;
    }
    EXPECT_EQ(file->Contents().front().topic, -1) << "the contents open with a book";
}

}  // namespace
