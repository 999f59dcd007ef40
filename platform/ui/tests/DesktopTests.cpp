// What the layer tells the display of its windows and what it takes from it: frames, moves,
// typed text and the scale of a dense screen.

#include "TestDialogs.h"

#include "base/Shell.h"
#include "ui/backend/SdlBackend.h"
#include "ui/backend/TextInput.h"
#include "ui/input/InputInjector.h"
#include "ui/testing/NullBackend.h"
#include "ui/testing/ForwardingWindow.h"
#include "ui/testing/UiTesting.h"
#include "ui/windows/Desktop.h"

#include <gtest/gtest.h>

#include <map>

using uitest::RecordingDialog;
using winlite::InputEvent;
using winlite::testing::UiScript;

namespace {

TEST(TextInputTest, TypedTextBecomesWindows1252AndWhatItLacksIsDropped)
{
    const struct {
        const char* utf8;
        const char* bytes;
    } cases[] = {
        {"c:\\", "c:\\"},
        {"\xC3\xA9", "\xE9"},               // é
        {"\xC3\x9F\xC3\xBF", "\xDF\xFF"},    // ß ÿ
        {"\xE2\x82\xAC", "\x80"},            // €
        {"\xC5\x92\xC5\xBE", "\x8C\x9E"},    // Œ ž
        {"\xE2\x80\x9C\xE2\x84\xA2", "\x93\x99"},  // “ ™
        {"\xCE\xB1x", "x"},                  // α has no byte
        {"\xF0\x9F\x98\x80", ""},            // nor has an emoji
        {"\xC2\x81", ""},                    // a control character of the upper half
        {"a\tb\x7F", "ab"},                  // nor control characters of the lower one
        {"\xC3", ""},                        // a sequence cut short
        {"\xC3x", "x"},
        {"\xC0\xAF", ""},                    // an overlong '/'
        {"\xFF" "a", "a"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(winlite::Windows1252FromUtf8(row.utf8), row.bytes) << row.utf8;
}

TEST(DisplayScaleTest, AWholeFactorForEachNinetySixDotsPerInch)
{
    const std::map<double, int> cases = {{0, 1}, {-5, 1}, {96, 1}, {120, 1}, {143, 1}, {144, 2},
                                         {192, 2}, {240, 3}, {288, 3}, {10000, winlite::kLargestScale}};
    for (const auto& [dpi, scale] : cases)
        EXPECT_EQ(winlite::ScaleForDensity(dpi), scale) << dpi << " dpi";
}

// A null window that notes what the layer tells the window manager.
class FrameNotingWindow : public winlite::testing::ForwardingWindow {
public:
    FrameNotingWindow(std::unique_ptr<BackendWindow> inner, std::map<std::uint32_t, winlite::WindowFrame>& frames)
        : ForwardingWindow(std::move(inner)), m_frames(frames)
    {
    }
    void SetFrame(const winlite::WindowFrame& frame) override { m_frames[Id()] = frame; }

private:
    std::map<std::uint32_t, winlite::WindowFrame>& m_frames;
};

class FrameNotingBackend : public winlite::NullBackend {
public:
    std::unique_ptr<winlite::BackendWindow> CreateWindow(int width, int height) override
    {
        return std::make_unique<FrameNotingWindow>(NullBackend::CreateWindow(width, height), frames);
    }
    std::map<std::uint32_t, winlite::WindowFrame> frames;
};

class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override { uitest::RegisterTestDialogs(); }

    static void Send(InputEvent event) { winlite::Desktop::Instance().OnInput(event); }

    winlite::testing::NullDisplay display;
};

TEST_F(DesktopTest, AModalWindowIsFramedAsBelongingToItsOwnerWithTheButtonsOfItsStyle)
{
    auto backend = std::make_unique<FrameNotingBackend>();
    FrameNotingBackend& frames = *backend;
    winlite::Desktop::Instance().SetBackend(std::move(backend));
    RecordingDialog dialog(uitest::IDD_BUTTONS);
    std::optional<winlite::WindowFrame> dialogFrame;
    std::optional<winlite::WindowFrame> boxFrame;
    const winlite::BackendWindow* dialogSurface = nullptr;
    UiScript script;
    script.Then([&] {
        dialogSurface = dialog.State().surface.get();
        dialogFrame = frames.frames.at(dialogSurface->Id());
        dialog.PostMessage(WM_COMMAND, uitest::kShowBoxCommand, 0);
    });
    script.Then([&] {
        CWnd* box = winlite::testing::ActiveMessageBox();
        boxFrame = frames.frames.at(box->State().surface->Id());
        winlite::input::PressKey(VK_RETURN);
    });
    script.Then([&] { dialog.EndDialog(IDOK); });
    uitest::DoModalShowingABoxOnCommand(dialog);
    ASSERT_TRUE(dialogFrame && boxFrame);
    EXPECT_EQ(dialogFrame->owner, nullptr);
    EXPECT_FALSE(dialogFrame->minimizeBox);
    EXPECT_FALSE(dialogFrame->maximizeBox);
    EXPECT_EQ(boxFrame->owner, dialogSurface);
    EXPECT_FALSE(boxFrame->minimizeBox);
    EXPECT_FALSE(boxFrame->maximizeBox);
}

TEST_F(DesktopTest, AWindowMovedOnTheDisplayIsFoundAtItsNewPlaceAndItsBoxesCentreThere)
{
    RecordingDialog dialog(uitest::IDD_BUTTONS);
    CRect moved;
    CRect boxRect;
    UiScript script;
    script.Then([&] {
        winlite::testing::MoveOnTheDisplay(dialog, 40, 30);
        dialog.GetWindowRect(&moved);
        dialog.PostMessage(WM_COMMAND, uitest::kShowBoxCommand, 0);
    });
    script.Then([&] {
        winlite::testing::ActiveMessageBox()->GetWindowRect(&boxRect);
        winlite::input::PressKey(VK_RETURN);
    });
    script.Then([&] { dialog.EndDialog(IDOK); });
    uitest::DoModalShowingABoxOnCommand(dialog);
    EXPECT_EQ(moved, CRect(40, 30, 40 + 440, 30 + 160)) << "the size stays";
    EXPECT_NEAR((boxRect.left + boxRect.right) / 2, (moved.left + moved.right) / 2, 1);
    EXPECT_NEAR((boxRect.top + boxRect.bottom) / 2, (moved.top + moved.bottom) / 2, 1);
}

// Keys and characters from a display whose text input types for its keys (a German layout:
// the key that a US map calls Z types Y there, AltGr with ß types a backslash).
TEST_F(DesktopTest, KeysOfADisplayThatTypesApartTypeOnlyWhatItSends)
{
    RecordingDialog dialog(uitest::IDD_BUTTONS);
    CString text;
    UiScript script;
    script.Then([&] {
        dialog.GetDlgItem(uitest::IDC_EDIT)->SetFocus();
        for (const char ch : std::string("y\\\xE9")) {
            InputEvent key;
            key.kind = InputEvent::Kind::KeyDown;
            key.virtualKey = 'Z';
            key.typesApart = true;
            Send(key);
            InputEvent typed;
            typed.kind = InputEvent::Kind::Char;
            typed.character = ch;
            Send(typed);
            key.kind = InputEvent::Kind::KeyUp;
            Send(key);
        }
    });
    script.Then([&] {
        // Injected keys, as automation's type sends them, still type by the US map.
        winlite::input::TypeText("a:");
    });
    script.Then([&] { dialog.GetDlgItemText(uitest::IDC_EDIT, text); });
    script.Then([&] { dialog.EndDialog(IDOK); });
    dialog.DoModal();
    EXPECT_STREQ(text, "y\\\xE9" "a:");
}

}  // namespace
