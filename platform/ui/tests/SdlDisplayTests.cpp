// The SDL display under its offscreen driver: a dialog gets a real window of its size,
// painted in the dialog colour, and input reaches it.

#include "TestDialogs.h"

#include "ui/windows/Desktop.h"
#include "base/Shell.h"
#include "base/StringTable.h"
#include "ui/input/InputInjector.h"
#include "ui/windows/WinApp.h"
#include "ui/backend/SdlBackend.h"
#include "ui/testing/UiTesting.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using uitest::RecordingDialog;
using winlite::testing::UiScript;

namespace {

TEST(SdlDisplayTest, ADialogShowsInAnOffscreenWindow)
{
    winlite::testing::NullDisplay display;  // restores the null display afterwards
    uitest::RegisterTestDialogs();
    // SDL reads the driver name when its video part starts, so this has to come before the backend
    // is created. The last argument replaces a value already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto backend = winlite::CreateSdlBackend();
    // An ASSERT, because the rest of the test cannot go on without a backend to install.
    ASSERT_NE(backend, nullptr);
    // The value "0" tells SDL not to use 3D acceleration for window surfaces.
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
    winlite::Desktop::Instance().SetBackend(std::move(backend));

    RecordingDialog dialog(uitest::IDD_BUTTONS);
    int width = 0;
    int height = 0;
    std::uint32_t background = 0;
    std::string title;
    UiScript script;
    script.Then([&] {
        winlite::BackendWindow& surface = *dialog.State().surface;
        width = surface.Width();
        height = surface.Height();
        // Two pixels in from the bottom right corner, at (438, 158) for a surface of 440 x 160,
        // where no control of this dialog lies.
        background = surface.Pixels()[(height - 2) * (surface.Pitch() / 4) + width - 2] & 0xFFFFFF;
        title = SDL_GetWindowTitle(SDL_GetWindowFromID(surface.Id()));
        // The click is handled before the next step ends the dialog, so its command is in the log
        // by then.
        winlite::input::Click(dialog.GetDlgItem(uitest::IDC_FIRST));
    });
    script.Then([&] { dialog.EndDialog(IDOK); });
    dialog.DoModal();
    // The template measures 220 x 80 dialog units, and a unit is two pixels each way with this
    // font: 440 x 160.
    EXPECT_EQ(width, 440);
    EXPECT_EQ(height, 160);
    EXPECT_EQ(background, 0xC0C0C0u);
    EXPECT_EQ(title, "Buttons");
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"command 1010"}));
}

}  // namespace

namespace {

constexpr StringResource kProgramStrings[] = {{AFX_IDS_APP_TITLE, "Test Program"}};

// Shows one message box from InitInstance and answers as told.
class BoxApp : public CWinApp {
public:
    explicit BoxApp(BOOL answer) : m_answer(answer) {}
    BOOL InitInstance() override
    {
        // The box runs its own loop here, before InitInstance has answered, so the display and the
        // program's title must already be set up.
        AfxMessageBox("Starting", MB_ICONINFORMATION);
        if (m_answer)
            PostQuitMessage(3);
        return m_answer;
    }
    BOOL m_answer;
};

TEST(RunApplicationTest, NamesTheProgramAfterItsTitleStringAndEndsAsInitInstanceSays)
{
    for (const BOOL answer : {FALSE, TRUE}) {
        SCOPED_TRACE(answer ? "InitInstance answers TRUE" : "InitInstance answers FALSE");
        winlite::testing::NullDisplay display;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // RunApplication is not handed the application object, so it has to exist before the call.
        BoxApp app(answer);
        CString caption;
        UiScript script;
        script.Then([&] {
            CWnd* box = winlite::testing::ActiveMessageBox();
            // Inside a lambda this ASSERT leaves just the step, not the whole test.
            ASSERT_NE(box, nullptr);
            box->GetWindowText(caption);
            winlite::input::PressKey(VK_RETURN);
        });
        char name[] = "test";
        char* argv[] = {name, nullptr};
        const int code = winlite::RunApplication(1, argv, {kProgramStrings, {}, {}});
        // FALSE ends the program with 0. With TRUE the message loop is entered, finds the quit
        // request posted in InitInstance and returns its code, 3.
        EXPECT_EQ(code, answer ? 3 : 0);
        EXPECT_STREQ(caption, "Test Program");
        EXPECT_STREQ(static_cast<const char*>(app.m_pszAppName), "Test Program");
    }
}

}  // namespace
