// The real setup program, copied into a temporary distribution folder beside its SETUP.INI
// and driven through its automation socket without a display, as a user would drive it; and
// on a real X display, typed on the keyboard layouts of other countries.

#include "automation/testing/ProgramDriver.h"
#include "automation/testing/XDesktop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using winlite::automation::WindowHandle;
using winlite::automation::WindowInfo;
using winlite::automation::testing::MessageBoxInfo;
using winlite::automation::testing::PollUntil;
using winlite::automation::testing::ProgramDriver;
using winlite::automation::testing::SameXWindow;
using winlite::automation::testing::XDesktop;
using namespace std::chrono_literals;

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kSetupButton = 1000;
constexpr int kRequirementsButton = 1001;
constexpr int kDescriptionButton = 1002;
constexpr int kMainText = 1003;
constexpr int kPrompt = 1004;
constexpr int kDriveList = 1005;
constexpr int kDirectoryEntry = 1001;

const std::string kCaption = "Word Game Setup";

const std::string kIni =
    "[Setup]\r\n"
    "Caption=Word Game Setup\r\n"
    "MainDialogText=This program installs the word game on your computer.\r\n"
    "Description=A keypad word game for one player.\r\n"
    "Requirements=\r\n"
    "DefaultDirectory=GAMES\\WORD\r\n"
    "DirectoryPrompt=Where shall the game go?\r\n";

void WriteFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string OutputPath(const std::string& name)
{
    fs::create_directories(SETUP_TEST_OUTPUT_DIR);
    return std::string(SETUP_TEST_OUTPUT_DIR) + "/" + name;
}

// The program in Folder()/dist, a folder that no drive of the map holds, so it runs from a
// drive of its own, A:; C: is an empty folder.
class SetupProgram : public testing::Test {
protected:
    void Start(const std::optional<std::string>& ini, std::vector<std::string> environment = {})
    {
        const fs::path dist = driver.Folder() / "dist";
        fs::create_directories(dist);
        fs::copy_file(SETUP_BINARY, dist / "setup");
        if (ini)
            WriteFile(dist / "SETUP.INI", *ini);
        fs::create_directories(driver.Folder() / "c");
        WriteFile(driver.Folder() / "config/winlite/drives", "C=" + (driver.Folder() / "c").string() + "\n");
        environment.push_back("XDG_CONFIG_HOME=" + (driver.Folder() / "config").string());
        driver.Start(dist / "setup", {}, environment);
    }

    // The topmost window, which is the active one of a modal program.
    WindowInfo Top() { return driver.Windows().at(0); }

    // Presses OK in the directory dialog and answers the message box it brings.
    MessageBoxInfo RefusalOf(WindowHandle dialog, const std::string& entry)
    {
        driver.Type(dialog, entry);  // the entry has the focus with its text selected
        driver.Click(dialog, kIdOk);
        return driver.WaitForMessageBox();
    }

    // Closes a refusal and checks that the dialog has the entry focused again; the entry's
    // text is selected, so the next typing replaces it.
    void CloseRefusal(const MessageBoxInfo& box, WindowHandle dialog)
    {
        driver.Key(box.window.handle, "Return");
        driver.Idle();
        EXPECT_EQ(Top().handle, dialog);
        EXPECT_TRUE(driver.Control(dialog, kDirectoryEntry).focused);
    }

    ProgramDriver driver;
};

TEST_F(SetupProgram, ShowsItsTextsAndBoxesAndEndsByTheCloseCommandButNeverByEscape)
{
    Start(kIni);
    const WindowInfo main = driver.WaitForWindow(kCaption);
    EXPECT_EQ(driver.Text(main.handle, kMainText), "This program installs the word game on your computer.");
    EXPECT_TRUE(driver.Control(main.handle, kDescriptionButton).focused);
    driver.Shot(main.handle, OutputPath("e2e-main-dialog.png"));

    driver.Click(main.handle, kDescriptionButton);
    MessageBoxInfo box = driver.WaitForMessageBox();
    EXPECT_EQ(box.text, "A keypad word game for one player.");
    EXPECT_EQ(box.window.caption, kCaption);
    ASSERT_EQ(box.buttons.size(), 1u);
    EXPECT_EQ(box.buttons[0].id, kIdOk);
    driver.Key(box.window.handle, "Escape");
    driver.Idle();

    driver.Click(main.handle, kRequirementsButton);
    box = driver.WaitForMessageBox();
    EXPECT_EQ(box.text, "");  // an empty value: a box without text
    EXPECT_EQ(box.window.caption, kCaption);
    driver.Key(box.window.handle, "Return");
    driver.Idle();

    driver.Key(main.handle, "Escape");
    driver.Idle();
    EXPECT_EQ(Top().handle, main.handle) << "Escape ended the program";
    driver.Key(main.handle, "Alt+F4");
    EXPECT_EQ(driver.WaitForExit(), 0);
}

TEST_F(SetupProgram, TheDirectoryDialogOffersTheDrivesAndRefusesWhatItCannotUse)
{
    Start(kIni);
    const WindowInfo main = driver.WaitForWindow(kCaption);
    driver.Click(main.handle, kSetupButton);
    driver.Idle();
    const WindowInfo dialog = Top();
    ASSERT_NE(dialog.handle, main.handle);
    EXPECT_EQ(dialog.caption, kCaption);
    EXPECT_EQ(driver.Text(dialog.handle, kPrompt), "Where shall the game go?");
    EXPECT_EQ(driver.Text(dialog.handle, kDirectoryEntry), "GAMES\\WORD");
    EXPECT_EQ(driver.Text(dialog.handle, kDriveList), "C:\\");
    EXPECT_TRUE(driver.Control(dialog.handle, kDriveList).focused);

    // The list opened and stepped with the keyboard: A:\ above C:\, Return takes it.
    driver.Key(dialog.handle, "Alt+Down");
    driver.Idle();
    const WindowInfo list = Top();
    ASSERT_EQ(list.className, "dropdown");
    driver.Shot(dialog.handle, OutputPath("e2e-directory-dialog-list-open.png"));
    driver.Shot(list.handle, OutputPath("e2e-directory-dialog-list.png"));
    driver.Key(list.handle, "Up");
    driver.Key(list.handle, "Return");
    driver.Idle();
    EXPECT_EQ(Top().handle, dialog.handle);
    EXPECT_EQ(driver.Text(dialog.handle, kDriveList), "A:\\");

    // A:\ is the distribution folder itself.
    driver.Key(dialog.handle, "Tab");
    MessageBoxInfo box = RefusalOf(dialog.handle, ".");
    EXPECT_EQ(box.text, "The directory you specified is being used by this setup program.\n\nPlease specify a different directory.");
    EXPECT_EQ(box.window.caption, kCaption);
    driver.Shot(box.window.handle, OutputPath("e2e-refusal-setup-directory.png"));
    CloseRefusal(box, dialog.handle);

    box = RefusalOf(dialog.handle, "   ");
    EXPECT_EQ(box.text, "Error:  Directory must be entered.");
    CloseRefusal(box, dialog.handle);

    box = RefusalOf(dialog.handle, "\\GAMES");
    EXPECT_EQ(box.text, "Error:  \"A:\\\\GAMES\" is an invalid directory name.");
    CloseRefusal(box, dialog.handle);

    box = RefusalOf(dialog.handle, std::string(257, 'X'));
    EXPECT_EQ(box.text, "Please enter no more than 256 characters.");
    EXPECT_EQ(box.window.caption, kCaption);
    CloseRefusal(box, dialog.handle);

    driver.Click(dialog.handle, kIdCancel);
    driver.Idle();
    EXPECT_EQ(Top().handle, main.handle);

    // Each run asks again, starting from the configured directory; Cancel ends this one.
    driver.Click(main.handle, kSetupButton);
    driver.Idle();
    const WindowInfo again = Top();
    EXPECT_EQ(driver.Text(again.handle, kDirectoryEntry), "GAMES\\WORD");
    driver.Click(again.handle, kIdCancel);
    driver.Idle();
    EXPECT_EQ(Top().handle, main.handle);

    driver.Click(main.handle, kIdOk);  // Exit
    EXPECT_EQ(driver.WaitForExit(), 0);
}

TEST_F(SetupProgram, WithoutSetupIniItOpensWithEmptyTitleAndTexts)
{
    Start(std::nullopt);
    const WindowInfo main = driver.WaitForWindowOfClass("dialog");
    EXPECT_EQ(main.caption, "");
    EXPECT_EQ(driver.Text(main.handle, kMainText), "");
    driver.Click(main.handle, kDescriptionButton);
    const MessageBoxInfo box = driver.WaitForMessageBox();
    EXPECT_EQ(box.text, "");
    EXPECT_EQ(box.window.caption, "");
    driver.Key(box.window.handle, "Return");
    driver.Idle();
    driver.Click(main.handle, kIdOk);
    EXPECT_EQ(driver.WaitForExit(), 0);
    EXPECT_EQ(driver.Errors(), "");
}

// The keys, by the key codes of the X server's keyboard, that type a backslash and an e acute
// on a German and a French layout: AltGr with the key of the sharp s (de), AltGr with the key
// of 8 and the key of 2 (fr). The same keys type other characters on another layout, so what
// reaches the entry tells which layout the program read them with.
constexpr const char* kAltGr = "108";
constexpr const char* kSharpSKey = "20";
constexpr const char* kEightKey = "17";
constexpr const char* kTwoKey = "11";

TEST_F(SetupProgram, OnARealDisplayTheDirectoryEntryTakesWhatTheKeyboardLayoutTypes)
{
    const XDesktop desktop(XDesktop::WindowManager::none);
    std::vector<std::string> environment = desktop.ProgramEnvironment();
    // In sanitizer builds, the X11 driver's system libraries keep memory until the end.
    environment.push_back("LSAN_OPTIONS=suppressions=" LSAN_SUPPRESSIONS);
    Start(kIni, environment);
    const WindowInfo main = driver.WaitForWindow(kCaption);
    const std::string mainWindow = desktop.WaitForXWindow(kCaption);
    ASSERT_FALSE(mainWindow.empty());
    driver.Click(main.handle, kSetupButton);
    driver.Idle();
    const WindowInfo dialog = Top();
    const std::string dialogWindow = desktop.WaitForXWindow(kCaption, mainWindow);
    ASSERT_FALSE(dialogWindow.empty());
    // No window manager runs: the dialog takes the focus itself, once it is mapped.
    ASSERT_TRUE(PollUntil([&] {
        const std::string focus = desktop.Xdotool({"getwindowfocus"}).output;
        return SameXWindow(focus.substr(0, focus.find('\n')), dialogWindow);
    })) << "the directory dialog never had the keyboard focus";
    driver.Key(dialog.handle, "Tab");  // to the entry, its text selected
    driver.Idle();
    ASSERT_TRUE(driver.Control(dialog.handle, kDirectoryEntry).focused);

    // Each layout is set while the program runs; the entry is in capitals.
    const auto typesWith = [&](const std::string& layout, const std::vector<std::string>& keys,
                               const std::string& shown) {
        desktop.SetKeyboardLayout(layout);
        desktop.Xdotool(keys);
        EXPECT_TRUE(PollUntil([&] { return driver.Text(dialog.handle, kDirectoryEntry) == shown; }, 5s))
            << "on the " << layout << " layout, the entry shows " << driver.Text(dialog.handle, kDirectoryEntry);
    };
    typesWith("de", {"keydown", kAltGr, "key", kSharpSKey, "keyup", kAltGr}, "\\");
    typesWith("fr", {"key", kTwoKey}, "\\\xC9");
    typesWith("fr", {"keydown", kAltGr, "key", kEightKey, "keyup", kAltGr}, "\\\xC9\\");
    // Back on the US layout, the key of 2 types a 2 again.
    typesWith("us", {"key", kTwoKey}, "\\\xC9\\2");

    driver.Click(dialog.handle, kIdCancel);
    driver.Click(main.handle, kIdOk);
    EXPECT_EQ(driver.WaitForExit(), 0) << driver.Errors();
}

// Under a window manager, a click on the disabled main dialog, on its client area or on its
// title bar, leaves the keyboard with the box that Alt+D (Description) opened over it: Escape
// or Enter still closes the box, and the main dialog has the keyboard again.
TEST_F(SetupProgram, UnderAWindowManagerTheBoxOverTheMainDialogKeepsTheKeyboardWhenTheMainDialogIsClicked)
{
    const XDesktop desktop(XDesktop::WindowManager::openbox);
    std::vector<std::string> environment = desktop.ProgramEnvironment();
    // In sanitizer builds, the X11 driver's system libraries keep memory until the end.
    environment.push_back("LSAN_OPTIONS=suppressions=" LSAN_SUPPRESSIONS);
    Start(kIni, environment);
    const WindowInfo main = driver.WaitForWindow(kCaption);
    const std::string xmain = desktop.WaitForXWindow(kCaption);
    ASSERT_FALSE(xmain.empty());
    const auto hasTheKeyboard = [&](const std::string& window) {
        return PollUntil([&] {
            const std::string active = desktop.Xdotool({"getactivewindow"}).output;
            const std::string focus = desktop.Xdotool({"getwindowfocus"}).output;
            return SameXWindow(active.substr(0, active.find('\n')), window) &&
                   SameXWindow(focus.substr(0, focus.find('\n')), window);
        });
    };
    ASSERT_TRUE(hasTheKeyboard(xmain)) << "the main dialog never had the keyboard";

    // The title bar is clicked in its middle: at its left end lies the window menu, which
    // takes the next key for itself.
    const struct {
        const char* where;
        bool onTheTitleBar;
        const char* key;
    } cases[] = {
        {"a click on the client area", false, "Escape"},
        {"a click on the title bar", true, "Return"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        desktop.Xdotool({"key", "alt+d"});
        ASSERT_TRUE(PollUntil([&] { return driver.Windows().size() == 2; })) << "Alt+D opened no box";
        const std::string xbox = desktop.WaitForXWindow(kCaption, xmain);
        ASSERT_TRUE(hasTheKeyboard(xbox)) << "the box never had the keyboard";
        const auto place = desktop.Geometry(xmain);
        const int x = c.onTheTitleBar ? place.x + place.width / 2 : place.x + 10;
        const int y = c.onTheTitleBar ? place.y - 10 : place.y + 10;
        desktop.Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
        driver.Idle();
        EXPECT_TRUE(hasTheKeyboard(xbox)) << "the click took the keyboard from the box";
        desktop.Xdotool({"key", c.key});
        ASSERT_TRUE(PollUntil([&] { return driver.Windows().size() == 1; })) << c.key << " did not close the box";
        EXPECT_TRUE(hasTheKeyboard(xmain)) << "the main dialog did not take the keyboard back";
        EXPECT_TRUE(driver.Control(main.handle, kDescriptionButton).focused);
    }
    driver.Click(main.handle, kIdOk);
    EXPECT_EQ(driver.WaitForExit(), 0) << driver.Errors();
}

}  // namespace
