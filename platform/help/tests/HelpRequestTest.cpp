/*
 * HelpRequest is driven against a shell script that stands in for the viewer, records its
 * arguments and then sleeps. A typical test sends a request, waits in Arguments for the record,
 * compares it, then sends HELP_QUIT and waits for the process to end. Two tests run a modal dialog
 * with scripted steps to check the owner's placement and the return of the keyboard, and one
 * starts the real viewer. The last tests cover the search for the viewer program.
 */
#include "help/HelpRequest.h"

#include "base/StringTable.h"
#include "base/testing/ScriptedShell.h"
#include "dos/Drives.h"
#include "ui/windows/Desktop.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/DialogTemplate.h"
#include "ui/windows/Messages.h"
#include "ui/windows/WinApp.h"
#include "ui/testing/UiTesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace winlite::help {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A program folder on Z: (the root) with a help file and a fake viewer that writes down
// how it was started and then waits to be closed.
class HelpRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X's in place, so the pattern has to be a writable array.
        char pattern[] = "/tmp/help-request-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_folder = pattern;
        fs::create_directories(m_folder / "config");
        // The old value is kept for TearDown; an empty optional means the variable was not set and
        // must be unset again.
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            m_savedConfigHome = old;
        ::setenv("XDG_CONFIG_HOME", (m_folder / "config").c_str(), 1);
        // The unnamed stream is destroyed at the end of the statement, so the file is complete
        // before a test reads it.
        std::ofstream(m_folder / "game.hlp") << "@topic a A\n";
        m_viewer = m_folder / "viewer";
        // The arguments go to args.tmp first and are then renamed, so a reader that sees "args"
        // sees it whole. With exec, sleep takes over the shell's process id, so the SIGTERM sent
        // by Quit reaches the sleeping process itself.
        std::ofstream(m_viewer) << "#!/bin/sh\necho \"$@\" > \"$(dirname \"$0\")/args.tmp\"\n"
                                   "mv \"$(dirname \"$0\")/args.tmp\" \"$(dirname \"$0\")/args\"\nexec sleep 30\n";
        fs::permissions(m_viewer, fs::perms::owner_all);
    }
    void TearDown() override
    {
        if (m_savedConfigHome)
            ::setenv("XDG_CONFIG_HOME", m_savedConfigHome->c_str(), 1);
        else
            ::unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(m_folder);
    }

    // Waits up to 500 times 10 ms, about five seconds, for the script's record, and gives an empty
    // text if it never appears. The file stays, so a later call in the same test returns at once
    // with the same text. Some tests call this just to know that the viewer is up.
    std::string Arguments()
    {
        for (int i = 0; i < 500 && !fs::exists(m_folder / "args"); ++i)
            std::this_thread::sleep_for(10ms);
        std::ifstream in(m_folder / "args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The help file as the framework names it: the program's DOS path with ".HLP".
    std::string DosHelpFile() const
    {
        std::string path = dos::ToDosPath((m_folder / "game").string()) + ".HLP";
        // Capitalising the whole path also changes the random letters of the folder's name, so
        // each component has to be found without regard to case.
        for (char& c : path)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return path;
    }

    fs::path m_folder;
    fs::path m_viewer;
    std::optional<std::string> m_savedConfigHome;
};

TEST_F(HelpRequestTest, StartsTheViewerForTheHelpFileFoundWithoutRegardToCaseAndClosesItOnQuit)
{
    HelpRequest request([this] { return std::optional<fs::path>(m_viewer); });
    EXPECT_EQ(request(nullptr, DosHelpFile().c_str(), HELP_FINDER, 0), TRUE);
    // HELP_FINDER is 11. There is no --owner because the window is null, and no --caption because
    // no title is set here.
    EXPECT_EQ(Arguments(), "--command 11 --data 0 " + (m_folder / "game.hlp").string() + "\n");
    EXPECT_TRUE(request.Viewer().IsRunning());

    EXPECT_EQ(request(nullptr, DosHelpFile().c_str(), HELP_QUIT, 0), TRUE);
    EXPECT_TRUE(request.Viewer().WaitForExit(5s));
}

TEST_F(HelpRequestTest, TakesAHostPathTooAndGivesTheViewerTheProgramsName)
{
    testing::ScriptedShell shell;
    shell.SetApplicationTitle("Dialword 2");
    HelpRequest request([this] { return std::optional<fs::path>(m_viewer); });
    // The file on disk is game.hlp, so the capitals show that host paths are matched without
    // regard to case too.
    const std::string hostPath = (m_folder / "GAME.HLP").string();
    EXPECT_EQ(request(nullptr, hostPath.c_str(), HELP_FINDER, 0), TRUE);
    // The script's echo joins its arguments with spaces, so the caption shows no quotes although
    // it is passed as one argument.
    EXPECT_EQ(Arguments(), "--command 11 --data 0 --caption Dialword 2 " + (m_folder / "game.hlp").string() + "\n");
    request(nullptr, hostPath.c_str(), HELP_QUIT, 0);
    EXPECT_TRUE(request.Viewer().WaitForExit(5s));
}

TEST_F(HelpRequestTest, QuitWithoutAViewerIsHarmless)
{
    HelpRequest request([this] { return std::optional<fs::path>(m_viewer); });
    // The finder is never asked for HELP_QUIT, and Quit does nothing without a child, so the
    // answer is plain TRUE.
    EXPECT_EQ(request(nullptr, DosHelpFile().c_str(), HELP_QUIT, 0), TRUE);
    EXPECT_FALSE(fs::exists(m_folder / "args")) << "quitting started a viewer";
}

TEST_F(HelpRequestTest, WithoutAViewerWinHelpSaysThatHelpCouldNotBeLaunched)
{
    static const StringResource kStrings[] = {{AFX_IDP_FAILED_TO_LAUNCH_HELP, "Failed to launch help."}};
    RegisterStringTable(kStrings);
    testing::ScriptedShell shell;
    // A finder without a result makes the request answer FALSE, which WinHelp must turn into the
    // message box.
    auto request = std::make_shared<HelpRequest>([] { return std::optional<fs::path>(); });
    SetHelpHandler([request](HWND owner, const char* file, UINT command, DWORD data) {
        return (*request)(owner, file, command, data);
    });
    CWinApp app("Test");
    // Kept in a named variable so that the pointer given to the application stays valid through
    // both WinHelp calls.
    const std::string helpFile = DosHelpFile();
    app.m_pszHelpFilePath = helpFile.c_str();

    app.WinHelp(0, HELP_FINDER);
    app.WinHelp(0, HELP_QUIT);
    // The handler is global, so it is taken out again before other tests run.
    SetHelpHandler({});

    const auto boxes = shell.MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "closing a viewer that never started is no failure";
    EXPECT_EQ(boxes[0].text, "Failed to launch help.");
    // The mask keeps the button bits alone, so an icon flag in the value does not matter.
    EXPECT_EQ(boxes[0].value & MB_TYPEMASK, static_cast<UINT>(MB_OK));
}

TEST_F(HelpRequestTest, WhenTheViewerEndsTheProgramsActiveWindowTakesTheKeyboardBack)
{
    // Without a window manager nobody else gives the keyboard back once the viewer is gone.
    static constexpr DialogItemTemplate kItems[] = {winlite::dlg::DefPushButton("OK", IDOK, 5, 5, 40, 14)};
    static const DialogTemplate kTemplates[] = {
        {900, WS_POPUP | WS_CAPTION, 0, 0, 100, 40, "Owner", "System", 8, kItems}};
    testing::NullDisplay display;
    RegisterDialogTemplates(kTemplates);
    int raises = 0;
    Desktop::Instance().SetBackend(std::make_unique<testing::RaiseCountingBackend>(raises));
    HelpRequest request([this] { return std::optional<fs::path>(m_viewer); });
    CDialog dialog(900, nullptr);
    // Neither -1 is an expected count, so a step that never ran fails the checks at the end.
    int raisesWhileShown = -1;
    int raisesAfterTheEnd = -1;
    testing::UiScript script;
    script.Then([&] {
        // Drops the raises that came from opening the dialog.
        raises = 0;
        EXPECT_EQ(request(dialog.m_hWnd, DosHelpFile().c_str(), HELP_FINDER, 0), TRUE);
        // Waits until the viewer has started, so that the next step counts the raises of a viewer
        // that is really up.
        Arguments();
    });
    script.Then([&] {
        raisesWhileShown = raises;
        request(dialog.m_hWnd, DosHelpFile().c_str(), HELP_QUIT, 0);
        // The reaper makes the ended descriptor readable before it releases the lock this wait
        // needs, so on return the end is already visible to the dialog's loop.
        EXPECT_TRUE(request.Viewer().WaitForExit(5s));
    });
    // An empty step gives the loop a turn to run the watch before the raises are counted.
    script.Then([] {});
    script.Then([&] {
        raisesAfterTheEnd = raises;
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    EXPECT_EQ(raisesWhileShown, 0);
    // Exactly one, since the watch removes itself when it first sees that the viewer has ended.
    EXPECT_EQ(raisesAfterTheEnd, 1);
}

TEST_F(HelpRequestTest, TheViewerIsPlacedByWhereTheOwnerStandsNowAfterAMove)
{
    static constexpr DialogItemTemplate kItems[] = {winlite::dlg::DefPushButton("OK", IDOK, 5, 5, 40, 14)};
    static const DialogTemplate kTemplates[] = {
        {901, WS_POPUP | WS_CAPTION, 0, 0, 100, 40, "Owner", "System", 8, kItems}};
    testing::NullDisplay display;
    RegisterDialogTemplates(kTemplates);
    HelpRequest request([this] { return std::optional<fs::path>(m_viewer); });
    CDialog dialog(901, nullptr);
    CRect moved;
    testing::UiScript script;
    script.Then([&] {
        // The window manager or the user moved the owner.
        testing::MoveOnTheDisplay(dialog, 40, 30);
        // Read after the move, so the expected size and place are those the request itself sees.
        dialog.GetWindowRect(&moved);
        EXPECT_EQ(request(dialog.m_hWnd, DosHelpFile().c_str(), HELP_FINDER, 0), TRUE);
        Arguments();
        request(dialog.m_hWnd, DosHelpFile().c_str(), HELP_QUIT, 0);
        dialog.EndDialog(IDOK);
    });
    dialog.DoModal();
    // The wait comes after the dialog has closed, as the quit request returns without waiting for
    // the process.
    EXPECT_TRUE(request.Viewer().WaitForExit(5s));
    ASSERT_EQ(moved.left, 40);
    ASSERT_EQ(moved.top, 30);
    // The space at the end closes the height: without it, an expected 100 would also match 1000.
    EXPECT_NE(Arguments().find("--owner 40,30," + std::to_string(moved.Width()) + "," + std::to_string(moved.Height()) + " "),
              std::string::npos)
        << Arguments();
}

TEST_F(HelpRequestTest, ASecondRequestWhileTheViewerIsStillStartingDoesNotEndIt)
{
    // A double press of F1: the second request comes before the viewer can take it. The
    // real viewer runs without a display and shows that it is up by its automation socket.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("WINLITE_AUTOMATION", (m_folder / "game").c_str(), 1);
    // The default finder is used, so this starts the real viewer and not the script.
    HelpRequest request;
    const BOOL first = request(nullptr, DosHelpFile().c_str(), HELP_FINDER, 0);
    // The file is the same and the viewer still runs, so this sends SIGUSR1. Its default action
    // would end the process, but the viewer starts with that signal blocked.
    const BOOL second = request(nullptr, DosHelpFile().c_str(), HELP_FINDER, 0);
    ::unsetenv("WINLITE_AUTOMATION");
    ::unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(first, TRUE);
    EXPECT_EQ(second, TRUE);
    // ViewerEnvironment adds "-help" to the automation path, so ".../game" becomes ".../game-help"
    // for the viewer.
    const fs::path viewerSocket = m_folder / "game-help";
    // The loop also stops when the viewer has ended, so a failure shows without the full five
    // seconds.
    for (int i = 0; i < 500 && !fs::exists(viewerSocket) && request.Viewer().IsRunning(); ++i)
        std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(fs::exists(viewerSocket));
    EXPECT_TRUE(request.Viewer().IsRunning()) << "the second request ended the viewer";
    request(nullptr, DosHelpFile().c_str(), HELP_QUIT, 0);
    EXPECT_TRUE(request.Viewer().WaitForExit(5s));
}

TEST(FindViewerProgramTest, FindsTheViewerOfTheBuild)
{
    const auto viewer = FindViewerProgram();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewer->filename(), "winlite-help");
}

TEST(FindViewerProgramTest, FindsTheViewerInAFolderWhateverTheCaseOfItsName)
{
    char pattern[] = "/tmp/help-viewer-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    EXPECT_FALSE(FindViewerIn(folder));
    // The whole file name has to match, so the added ".TXT" rules this one out.
    std::ofstream(folder / "WINLITE-HELP.TXT") << "not the viewer";
    // A newly created stream file has no execute permission, so the name matches but the file is
    // refused until the permissions change below.
    std::ofstream(folder / "WINLITE-HELP") << "#!/bin/sh\n";
    EXPECT_FALSE(FindViewerIn(folder)) << "a file that cannot be run";
    fs::permissions(folder / "WINLITE-HELP", fs::perms::owner_all);
    EXPECT_EQ(FindViewerIn(folder), folder / "WINLITE-HELP");
    // A folder that does not exist gives no viewer and throws nothing.
    EXPECT_FALSE(FindViewerIn(folder / "missing"));
    fs::remove_all(folder);
}

}  // namespace
}  // namespace winlite::help
