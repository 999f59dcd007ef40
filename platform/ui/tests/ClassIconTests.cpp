// The class icon: set once, shown by every dialog and message box of the program.

#include "TestDialogs.h"

#include "base/Shell.h"
#include "ui/input/InputInjector.h"
#include "ui/testing/UiTesting.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/Images.h"

#include <gtest/gtest.h>

using uitest::RecordingDialog;
using winlite::testing::UiScript;

namespace {

// One plain colour, so a single pixel value tells which icon a window shows.
winlite::Icon MakeIcon(std::uint8_t red)
{
    return winlite::Icon(winlite::paint::Bitmap(32, 32, winlite::paint::Color(red, 0, 0)));
}

// Opens the second dialog or a message box when told to, as a program's commands do.
class OpeningDialog : public RecordingDialog {
public:
    static constexpr UINT kOpenDialog = 4001;
    static constexpr UINT kOpenBox = 4002;
    OpeningDialog() : RecordingDialog(uitest::IDD_BUTTONS) {}
    // A member, so that the script can reach the dialog while its DoModal is still running.
    RecordingDialog second{uitest::IDD_NO_DEFAULT, this};

    // Both openings run a modal loop inside the command, which returns when that window closes.
    // Meanwhile the script's steps go on in the inner loop.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kOpenDialog)
            second.DoModal();
        else if (LOWORD(wParam) == kOpenBox)
            AfxMessageBox("Boxed", MB_OK);
        else
            return RecordingDialog::OnCommand(wParam, lParam);
        return TRUE;
    }
};

// Nests three modal loops, the main dialog, the second one and the message box, and closes them
// from the inside out. The icon is set twice on the way, to see both later and already open
// windows follow it.
TEST(ClassIconTest, AnIconSetOnOneDialogIsShownByEveryDialogAndMessageBoxOfTheProgram)
{
    winlite::testing::NullDisplay display;
    uitest::RegisterTestDialogs();
    auto backend = std::make_unique<uitest::RecordingBackend>();
    // The desktop takes the backend over below, so the test keeps a reference to read the record.
    // NullDisplay puts its own backend in place first, which is why this one is set after it.
    uitest::RecordingBackend& recorder = *backend;
    winlite::Desktop::Instance().SetBackend(std::move(backend));
    // The class keeps being asked for these addresses, so both icons are declared before the
    // dialogs and outlive them.
    const winlite::Icon first = MakeIcon(200);
    const winlite::Icon second = MakeIcon(100);
    const std::uint32_t firstPixel = winlite::paint::Color(200, 0, 0).ToArgb();
    const std::uint32_t secondPixel = winlite::paint::Color(100, 0, 0).ToArgb();
    auto shownBy = [&](CWnd* window) { return recorder.icons[window->State().surface->Id()]; };

    OpeningDialog main;
    // Starts as something other than null, so the null expected later must come from SetClassLong.
    HICON before = &second;
    HICON replaced = nullptr;
    std::uint32_t mainShows = 0;
    std::uint32_t secondShows = 0;
    std::uint32_t mainShowsAfterChange = 0;
    std::uint32_t boxShows = 0;
    HICON classIcon = nullptr;
    UiScript script;
    script.Then([&] {
        before = SetClassLong(main.m_hWnd, GCL_HICON, &first);
        mainShows = shownBy(&main);
        // Posted rather than sent, so this step ends first and the next one runs in the second
        // dialog's loop.
        main.PostMessage(WM_COMMAND, OpeningDialog::kOpenDialog);
    });
    script.Then([&] {
        secondShows = shownBy(&main.second);
        // Goes through an edit control's handle and the Word form, and still has to return the
        // first icon and change the main dialog's.
        replaced = SetClassWord(main.second.GetDlgItem(uitest::IDC_EDIT)->m_hWnd, GCW_HICON, &second);
        mainShowsAfterChange = shownBy(&main);
        main.PostMessage(WM_COMMAND, OpeningDialog::kOpenBox);
    });
    script.Then([&] {
        boxShows = shownBy(winlite::testing::ActiveMessageBox());
        classIcon = GetClassLong(winlite::testing::ActiveMessageBox()->m_hWnd, GCL_HICON);
        // Enter answers the box, which lets the next step run in the second dialog's loop again.
        winlite::input::PressKey(VK_RETURN);
    });
    script.Then([&] { main.second.EndDialog(IDOK); });
    script.Then([&] { main.EndDialog(IDOK); });
    main.DoModal();
    EXPECT_EQ(before, nullptr);
    EXPECT_EQ(mainShows, firstPixel);
    EXPECT_EQ(secondShows, firstPixel) << "a dialog made later shows the class icon";
    EXPECT_EQ(replaced, &first);
    EXPECT_EQ(mainShowsAfterChange, secondPixel) << "an open dialog takes the new one";
    EXPECT_EQ(boxShows, secondPixel) << "a message box is a dialog too";
    EXPECT_EQ(classIcon, &second);
}

}  // namespace
