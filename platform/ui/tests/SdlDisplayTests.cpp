// The SDL display under its offscreen driver: a dialog gets a real window of its size,
// painted in the dialog colour, and input reaches it.

#include "TestDialogs.h"

#include "ui/Desktop.h"
#include "ui/InputInjector.h"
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
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    auto backend = winlite::CreateSdlBackend();
    ASSERT_NE(backend, nullptr);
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
        background = surface.Pixels()[(height - 2) * (surface.Pitch() / 4) + width - 2] & 0xFFFFFF;
        title = SDL_GetWindowTitle(SDL_GetWindowFromID(surface.Id()));
        winlite::input::Click(dialog.GetDlgItem(uitest::IDC_FIRST));
    });
    script.Then([&] { dialog.EndDialog(IDOK); });
    dialog.DoModal();
    EXPECT_EQ(width, 440);
    EXPECT_EQ(height, 160);
    EXPECT_EQ(background, 0xC0C0C0u);
    EXPECT_EQ(title, "Buttons");
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"command 1010"}));
}

}  // namespace
