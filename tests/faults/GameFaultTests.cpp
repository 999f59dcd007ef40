// The real dialwd when its folder cannot take the saved dictionary: a disk that is full, and a
// program folder that the player may not write. A player adds a word and saves on exit; the
// game says it cannot save, ends with status 1, and the old word file stands whole, with
// nothing written beside it that was not there.

#include "FaultEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using winlite::automation::WindowHandle;
using winlite::automation::testing::MessageBoxInfo;
using winlite::automation::testing::ProgramDriver;
using winlite::faults::ActingAsProgramUser;
using winlite::faults::ProgramUser;

constexpr int kIdOk = 1;
constexpr int kIdYes = 6;
constexpr int kEnter = 104;
constexpr int kNewGame = 107;
constexpr int kFirstKey = 201;
constexpr int kKeyCount = 10;
constexpr int kFirstLabel = 220;

const std::string kCaption = "Dialword 2";

// Words of the second letters of the keys only (B E H K N R U X), so that a guess of first
// letters, which is what one click on each key gives, is never in the dictionary.
std::string WordFile()
{
    const std::string letters = "BEHKNRUX";
    std::string text;
    for (int i = 0; i < 500; ++i) {
        std::string word;
        for (int n = i, k = 0; k < 6 + i % 5; ++k, n = n * 7 + 3)
            word += letters[static_cast<std::size_t>(n) % letters.size()];
        text += word + "\r\n";
    }
    return text;
}

class GameFault : public testing::Test {
protected:
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(ProgramFolder(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }

    fs::path ProgramFolder() const { return game.Folder() / "program"; }

    void CopyGame(const std::string& words)
    {
        fs::create_directories(ProgramFolder());
        fs::copy_file(DIALWD_BINARY, ProgramFolder() / "dialwd");
        winlite::faults::WriteFile(ProgramFolder() / "dialwd.dat", words);
    }

    // As the test's own user, or as the other user whom permissions stop.
    void StartGame(bool asOtherUser)
    {
        fs::create_directories(game.Folder() / "config");
        const std::vector<std::string> environment = {"HOME=" + game.Folder().string(),
                                                      "XDG_CONFIG_HOME=" + (game.Folder() / "config").string()};
        if (!asOtherUser) {
            game.Start(ProgramFolder() / "dialwd", {}, environment);
        } else {
            ProgramUser::Start(game, ProgramFolder() / "dialwd", environment);
            const ActingAsProgramUser connecting;
            m_window = game.WaitForWindow(kCaption).handle;
        }
        m_window = game.WaitForWindow(kCaption).handle;
        game.Idle();
    }

    MessageBoxInfo Answer(int button)
    {
        const MessageBoxInfo box = game.WaitForMessageBox();
        EXPECT_EQ(box.window.caption, kCaption);
        game.Click(box.window.handle, button);
        return box;
    }

    // A new game solved with a word the dictionary lacks, which the player adds.
    void AddAWord()
    {
        game.Click(m_window, kNewGame);
        game.Idle();
        std::string guess;
        for (int key = 0; key < kKeyCount && game.Control(m_window, kFirstKey + key).visible; ++key) {
            game.Click(m_window, kFirstKey + key);
            game.Idle();
            guess += game.Text(m_window, kFirstLabel + key);
        }
        game.Click(m_window, kEnter);
        EXPECT_EQ(Answer(kIdYes).text, "\"" + guess + "\" was not found in the dictionary.  Is it really a word?");
        game.Idle();
        EXPECT_EQ(Answer(kIdOk).text, "Congratulations!  You solved the puzzle!");
        game.Idle();
    }

    // Exit, Yes to saving: the message that follows, and the program's status.
    std::string ExitAndSave(int& status)
    {
        game.Click(m_window, kIdOk);
        EXPECT_EQ(Answer(kIdYes).text, "New words were added to the dictionary.  Save them?");
        const std::string text = Answer(kIdOk).text;
        status = game.WaitForExit().value_or(-1);
        return text;
    }

    ProgramDriver game;
    WindowHandle m_window = 0;
};

TEST_F(GameFault, AFullDiskFailsTheSaveWithItsMessageAndKeepsTheOldWordFile)
{
    const std::string words = WordFile();
    winlite::faults::SmallDisk disk(ProgramFolder(), fs::file_size(DIALWD_BINARY) + (1u << 20));
    if (!disk.Mounted())
        GTEST_SKIP() << "no small disk to fill: " << disk.Reason();
    CopyGame(words);
    disk.FillUp();

    StartGame(false);
    AddAWord();
    int status = 0;
    EXPECT_EQ(ExitAndSave(status), "Cannot save the dictionary file.");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(winlite::faults::ReadFile(ProgramFolder() / "dialwd.dat"), words);
}

TEST_F(GameFault, AReadOnlyProgramFolderPlaysButCannotSaveAndWritesNothing)
{
    const std::string words = WordFile();
    CopyGame(words);
    ::chmod(ProgramFolder().c_str(), 0555);
    const std::string before = winlite::faults::DescribeFolder(ProgramFolder());

    StartGame(true);
    AddAWord();
    int status = 0;
    EXPECT_EQ(ExitAndSave(status), "Cannot save the dictionary file.");
    EXPECT_EQ(status, 1);
    EXPECT_EQ(winlite::faults::DescribeFolder(ProgramFolder()), before) << "nothing written, nothing lost";
}

}  // namespace
