// The layer's shell and application object: captions, the wait cursor, help and start-up.

#include "TestDialogs.h"

#include "base/Shell.h"
#include "base/StringTable.h"
#include "ui/windows/Desktop.h"
#include "ui/input/InputInjector.h"
#include "ui/windows/WinApp.h"
#include "ui/testing/NullBackend.h"
#include "ui/testing/UiTesting.h"

#include <gtest/gtest.h>

using winlite::testing::UiScript;

namespace {

class ShellTest : public ::testing::Test {
protected:
    winlite::testing::NullDisplay display;
};

// Answers the first message box with Enter and notes its caption and text.
struct BoxReader {
    CString caption;
    CString text;
    UiScript script;
    // The step keeps a pointer to this object, so a reader must stay where it is until the box is
    // answered. Create it before the call that opens the box, since that call blocks.
    BoxReader()
    {
        script.Then([this] {
            CWnd* box = winlite::testing::ActiveMessageBox();
            if (!box)
                return;
            box->GetWindowText(caption);
            text = winlite::testing::MessageBoxText(box);
            winlite::input::PressKey(VK_RETURN);
        });
    }
};

TEST_F(ShellTest, EveryMessageBoxCarriesTheApplicationName)
{
    CWinApp app("Dialword 2");
    BoxReader reader;
    EXPECT_EQ(AfxMessageBox("Congratulations!", MB_OK), IDOK);
    EXPECT_STREQ(reader.caption, "Dialword 2");
    EXPECT_STREQ(reader.text, "Congratulations!");
}

TEST_F(ShellTest, TheApplicationNameMayBeSetFromATemporaryText)
{
    CWinApp app;
    // The temporary string dies at the end of this statement, while the box reads the name later.
    // The member must therefore hold its own copy of the text.
    app.m_pszAppName = CString("My Setup").GetString();
    BoxReader reader;
    AfxMessageBox("Installed.", MB_ICONINFORMATION);
    EXPECT_STREQ(reader.caption, "My Setup");
}

TEST_F(ShellTest, AWindowsMessageBoxTakesTheApplicationNameWithoutACaption)
{
    CWinApp app("Installer");
    // The window is never created; MessageBox has to work without a handle.
    CWnd window;
    BoxReader reader;
    EXPECT_EQ(window.MessageBox("Done."), IDOK);
    EXPECT_STREQ(reader.caption, "Installer");
    // A reader answers one box, so the second box needs its own.
    BoxReader second;
    window.MessageBox("Done.", "Own caption");
    EXPECT_STREQ(second.caption, "Own caption");
}

TEST_F(ShellTest, TheWaitCursorShowsWhileAnyWaitIsOpen)
{
    // The cast is unchecked and relies on the fixture's null display being the current backend.
    auto& backend = static_cast<winlite::NullBackend&>(winlite::Desktop::Instance().Backend());
    {
        CWaitCursor outer;
        EXPECT_EQ(backend.Cursor(), winlite::CursorShape::Wait);
        {
            // Closing the inner wait must not bring the arrow back while the outer one is still
            // open.
            CWaitCursor inner;
        }
        EXPECT_EQ(backend.Cursor(), winlite::CursorShape::Wait);
    }
    EXPECT_EQ(backend.Cursor(), winlite::CursorShape::Arrow);
}

TEST_F(ShellTest, HelpThatCannotStartIsReportedExceptForQuit)
{
    CWinApp app("Dialword 2");
    std::vector<UINT> commands;
    winlite::SetHelpHandler([&](HWND, const char*, UINT command, DWORD) {
        commands.push_back(command);
        // FALSE says that help could not be started, which is what leads to the message box for
        // HELP_FINDER.
        return FALSE;
    });
    {
        BoxReader reader;
        app.WinHelp(0, HELP_FINDER);
        EXPECT_STREQ(reader.text, "Failed to launch help.");
    }
    app.WinHelp(0, HELP_QUIT);  // no box: the script would be needed to answer it
    // The handler refers to the local vector and would outlive it if it stayed installed.
    winlite::SetHelpHandler(nullptr);
    EXPECT_EQ(commands, (std::vector<UINT>{HELP_FINDER, HELP_QUIT}));
}

}  // namespace
