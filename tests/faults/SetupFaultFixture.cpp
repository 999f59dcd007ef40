/*
 * Lays out the installer's folders, starts it and drives its dialogs through the steps that the
 * tests share. StartSetup comes first and records which user the program runs as; WaitForMain uses
 * that to connect and returns the handle that later steps take. Steps that close a window wait
 * until it is gone, so the next wait cannot pick up the old one. Wrong texts are recorded as test
 * failures, while a main dialog that never comes or a window that stays throws DriverError.
 */
#include "SetupFaultFixture.h"

#include "automation/testing/Poll.h"

#include <chrono>

namespace winlite::faults {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using automation::testing::DriverError;
using automation::testing::MessageBoxInfo;
using automation::testing::Poll;

// Entries count from 1: {"A.TXT", "B.TXT"} gives Files=2, File1=A.TXT and File2=B.TXT. An empty
// list gives Files=0 and no entries.
std::string IniWithFiles(const std::vector<std::string>& files)
{
    std::string ini = "[Setup]\r\nCaption=" + std::string(setup_ids::kCaption) +
                      "\r\nMainDialogText=Installs files.\r\nDescription=Some files.\r\nDefaultDirectory=GAMES\\WORD\r\n"
                      "[Files]\r\nFiles=" + std::to_string(files.size()) + "\r\n";
    for (std::size_t i = 0; i < files.size(); ++i)
        ini += "File" + std::to_string(i + 1) + "=" + files[i] + "\r\n";
    return ini;
}

void SetupFault::TearDown()
{
    // Whatever a test made read-only, the driver must be able to remove.
    std::error_code ignored;
    // A folder gets its permissions back when it is visited, before the increment descends into
    // it, so its contents can be reached too. Links are passed over, since a change of permissions
    // would land on their target.
    for (auto it = fs::recursive_directory_iterator(Folder(), ignored); it != fs::recursive_directory_iterator();
         it.increment(ignored)) {
        if (it->is_directory(ignored) && !it->is_symlink(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
}

void SetupFault::StartSetup(const std::optional<std::string>& ini, bool asOtherUser, const std::vector<std::string>& moreEnvironment)
{
    fs::create_directories(Dist());
    fs::create_directories(DriveC());
    fs::copy_file(SETUP_BINARY, Dist() / "setup");
    // Without a value no SETUP.INI is written, and the program starts without one.
    if (ini)
        WriteFile(Dist() / "SETUP.INI", *ini);
    WriteFile(ConfigHome() / "winlite/drives", "C=" + DriveC().string() + "\n");
    std::vector<std::string> environment = {"HOME=" + Folder().string(), "XDG_CONFIG_HOME=" + ConfigHome().string()};
    environment.insert(environment.end(), moreEnvironment.begin(), moreEnvironment.end());
    m_asOtherUser = asOtherUser;
    if (asOtherUser) {
        // Only the configuration is given away here. A test that wants the program's user to own
        // drive C: calls Give itself before this, as the folder may already exist.
        ProgramUser::Give(ConfigHome());
        ProgramUser::Start(driver, Dist() / "setup", environment);
    } else {
        driver.Start(Dist() / "setup", {}, environment);
    }
}

SetupFault::WindowHandle SetupFault::WaitForMain(const std::string& caption)
{
    // Lives until the function returns, so every attempt to connect below is made as the program's
    // user; the test's own user is back afterwards.
    std::optional<ActingAsProgramUser> connecting;
    if (m_asOtherUser)
        connecting.emplace();
    const auto main = Poll([&]() -> std::optional<WindowHandle> {
        try {
            for (const auto& window : driver.Windows())
                if (window.className == "dialog" && window.caption == caption)
                    return window.handle;
        } catch (const DriverError&) {
            // not serving yet
        }
        // An empty result makes Poll try again, both before the server answers and before the
        // dialog is up.
        return std::nullopt;
    });
    if (!main)
        throw DriverError("no main dialog \"" + caption + "\": " + driver.Errors());
    driver.Idle();
    return *main;
}

void SetupFault::ClickAndWaitGone(WindowHandle window, int id)
{
    driver.Click(window, id);
    // Looks for the handle, not the caption, so another window with the same caption does not
    // count as the old one.
    const auto gone = Poll([&]() -> std::optional<bool> {
        for (const auto& each : driver.Windows())
            if (each.handle == window)
                return std::nullopt;
        return true;
    });
    if (!gone)
        throw DriverError("window " + std::to_string(window) + " stayed after a click on " + std::to_string(id));
}

// The directory dialog is known by its drive list. Its entry is left untouched, so
// DefaultDirectory=GAMES\WORD leads to C:\GAMES\WORD.
void SetupFault::ChooseTheDefaultDirectory(WindowHandle main)
{
    driver.Click(main, setup_ids::kSetupButton);
    ClickAndWaitGone(driver.WaitForTopWindowWithControl(setup_ids::kDriveList), setup_ids::kIdOk);
}

// whileOpen runs before the click, while the box still holds the installer at that point; a test
// can kill or start another program there. The text checks do not stop the function, so the box is
// closed even when they fail.
void SetupFault::ExpectBox(const std::string& text, int button, const std::function<void()>& whileOpen)
{
    const MessageBoxInfo box = driver.WaitForMessageBox();
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.window.caption, setup_ids::kCaption);
    if (whileOpen)
        whileOpen();
    ClickAndWaitGone(box.window.handle, button);
}

// Unlike ExpectBox, this finds a dialog by its text control and reads the text from there.
void SetupFault::ExpectQuestion(const std::string& text, int button)
{
    const WindowHandle question = driver.WaitForTopWindowWithControl(setup_ids::kQuestionText);
    EXPECT_EQ(driver.Text(question, setup_ids::kQuestionText), text);
    ClickAndWaitGone(question, button);
}

void SetupFault::ExpectRunEnded(WindowHandle main)
{
    driver.Idle();
    const auto windows = driver.Windows();
    // Stops this function alone when the count is wrong; the checks below rely on there being
    // exactly one window.
    ASSERT_EQ(windows.size(), 1u) << "a window more: " << windows.front().caption;
    EXPECT_EQ(windows.front().handle, main);
    EXPECT_TRUE(windows.front().enabled);
}

void SetupFault::ExpectExit(WindowHandle main)
{
    driver.Click(main, setup_ids::kIdOk);
    EXPECT_EQ(driver.WaitForExit(), 0);
    const std::string errors = driver.Errors();
    // Exit status 0 is not enough, because undefined-behaviour reports can be printed without
    // ending the program.
    for (const char* report : {"Sanitizer", "runtime error"})
        EXPECT_EQ(errors.find(report), std::string::npos) << errors;
}

// The order of the boxes is part of the check. Yes to All answers for the remaining files as well,
// so one file question is expected before the folder's.
void SetupFault::ExpectTakenBackThenExit(WindowHandle main, const std::string& file, const std::string& folder)
{
    ExpectBox(setup_ids::kCopyFailed);
    ExpectBox(setup_ids::kRollback);
    ExpectQuestion("Remove " + file + "?", setup_ids::kYesToAll);
    ExpectBox("Remove directory " + folder + "?", setup_ids::kIdYes);
    ExpectRunEnded(main);
    ExpectExit(main);
}

}  // namespace winlite::faults
