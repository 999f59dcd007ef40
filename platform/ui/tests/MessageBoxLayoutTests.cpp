// How a message box makes room for its text: a long word broken over the lines it needs, and
// text taller than the screen cut with the box kept on it. The pictures stay in the build
// folder for a person to look at; the long word's is also compared with its reference.

#include "base/Shell.h"
#include "ui/backend/DisplayBackend.h"
#include "ui/input/InputInjector.h"
#include "ui/testing/UiTesting.h"
#include "ui/testing/WindowImage.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/PaintContext.h"
#include "paint/Font.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using winlite::testing::UiScript;

namespace {

constexpr std::uint32_t kText = 0x000000;

struct ShownBox {
    CRect window;  // on the screen
    CRect text;    // the text's control within the box
    int buttonTop = 0;
    std::vector<int> rowsWithText;  // of the text's control, each a line's height
    std::string difference;         // from the reference picture, when compared with one
};

enum class Picture { Saved, ComparedWithReference };

// Shows a box with the text, notes where its parts stand and which lines of its text hold
// dark pixels, saves its picture (NAME.png) and compares it with its reference if asked, and
// closes it.
ShownBox ShowBox(const std::string& text, const std::string& pictureName, Picture picture)
{
    ShownBox shown;
    UiScript script;
    script.Then([&] {
        CWnd* box = winlite::testing::ActiveMessageBox();
        ASSERT_NE(box, nullptr);
        box->UpdateWindow();
        box->GetWindowRect(&shown.window);
        for (CWnd* child : box->State().children) {
            if (std::string_view(child->AutomationClass()) == "static")
                shown.text = child->State().rect;
            else
                shown.buttonTop = child->State().rect.top;
        }
        winlite::BackendWindow& surface = *box->State().surface;
        const int lineHeight = winlite::Desktop::Instance().Paint().Font().Height();
        for (int line = 0; shown.text.top + line * lineHeight < shown.text.bottom; ++line) {
            bool dark = false;
            for (int y = shown.text.top + line * lineHeight; y < shown.text.top + (line + 1) * lineHeight; ++y) {
                const std::uint32_t* row = surface.Pixels() + static_cast<std::ptrdiff_t>(y) * (surface.Pitch() / 4);
                for (int x = shown.text.left; x < shown.text.right && !dark; ++x)
                    dark = (row[x] & 0xFFFFFF) == kText;
            }
            if (dark)
                shown.rowsWithText.push_back(line);
        }
        std::filesystem::create_directories(UI_TEST_OUTPUT_DIR);
        const std::string shot = std::string(UI_TEST_OUTPUT_DIR) + "/" + pictureName + ".png";
        if (picture == Picture::ComparedWithReference)
            shown.difference = winlite::testing::CompareWindowWithReference(
                box, shot, std::string(UI_REFERENCE_DIR) + "/" + pictureName + ".png");
        else
            EXPECT_TRUE(winlite::testing::SaveWindowImage(box, shot));
        winlite::input::PressKey(VK_RETURN);
    });
    AfxMessageBox(text.c_str(), MB_ICONEXCLAMATION);
    return shown;
}

TEST(MessageBoxLayoutTest, ALongWordIsBrokenOverAsManyLinesAsItNeedsAndAllOfThemAreShown)
{
    winlite::testing::NullDisplay display;
    std::string path = "C:\\";
    while (path.size() < 140)
        path += "GAMES\\WORDS\\";
    const ShownBox shown = ShowBox("Cannot read dictionary file " + path + "DIALWD.DAT.", "messagebox-long-word",
                                   Picture::ComparedWithReference);
    const int lineHeight = winlite::Desktop::Instance().Paint().Font().Height();
    const int lines = shown.text.Height() / lineHeight;
    EXPECT_GE(lines, 4) << "a path of 150 characters takes several lines";
    std::vector<int> every(static_cast<std::size_t>(lines));
    for (int i = 0; i < lines; ++i)
        every[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(shown.rowsWithText, every) << "each line the box was sized for shows text";
    EXPECT_LE(shown.text.bottom, shown.buttonTop);
    EXPECT_EQ(shown.difference, "");
}

TEST(MessageBoxLayoutTest, TextTallerThanTheScreenIsCutAndTheBoxStaysOnTheScreen)
{
    winlite::testing::NullDisplay display;
    std::string text;
    for (int i = 1; i <= 100; ++i)
        text += "Line " + std::to_string(i) + "\n";
    const ShownBox shown = ShowBox(text, "messagebox-tall", Picture::Saved);
    const SIZE screen = winlite::Desktop::Instance().Backend().ScreenSize();
    EXPECT_GE(shown.window.top, 0);
    EXPECT_LE(shown.window.bottom, screen.cy);
    EXPECT_LE(shown.text.bottom, shown.buttonTop);
    EXPECT_GT(shown.text.Height(), screen.cy / 2) << "the text uses the room there is";
}

}  // namespace
