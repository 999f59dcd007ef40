// Characters typed on a real X display reach the demo's name entry as the keyboard gives them:
// signs that a US key map would type with other keys, letters beyond ASCII in Windows-1252,
// and nothing for Alt with a letter, which stands for a mnemonic even where none has it.

#include "DemoResources.h"
#include "automation/testing/ProgramDriver.h"
#include "automation/testing/XDesktop.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using winlite::automation::testing::PollUntil;
using winlite::automation::testing::ProgramDriver;
using winlite::automation::testing::SameXWindow;
using winlite::automation::testing::XDesktop;

TEST(DemoTypingTest, TypedCharactersComeFromTheDisplaysTextInput)
{
    const XDesktop desktop(XDesktop::WindowManager::none);
    ProgramDriver demo;
    std::vector<std::string> environment = desktop.ProgramEnvironment();
    // In sanitizer builds, the X11 driver's system libraries keep memory until the end.
    environment.push_back("LSAN_OPTIONS=suppressions=" LSAN_SUPPRESSIONS);
    demo.Start(WINLITE_DEMO_PATH, {}, environment);
    const auto main = demo.WaitForWindow("Winlite Demo").handle;
    const std::string window = desktop.WaitForXWindow("Winlite Demo");
    ASSERT_FALSE(window.empty());
    // No window manager runs, so the window takes the focus directly.
    ASSERT_TRUE(PollUntil([&] {
        desktop.Xdotool({"windowfocus", window});
        const std::string focus = desktop.Xdotool({"getwindowfocus"}).output;
        return SameXWindow(focus.substr(0, focus.find('\n')), window);
    }));
    demo.Idle();
    ASSERT_TRUE(demo.Control(main, IDC_NAME).focused);

    // xdotool types a sign that no key of the server's map carries on a spare key that it maps
    // for the moment, so the character comes only from the display's text input. When the
    // program reads the key after xdotool has taken the mapping back, the key types nothing:
    // then it is typed again. The entry is in capitals; the é may be one too.
    const auto typeUntil = [&](const std::string& text, const std::vector<std::string>& shown) {
        const auto matches = [&] {
            return std::find(shown.begin(), shown.end(), demo.Text(main, IDC_NAME)) != shown.end();
        };
        for (int attempt = 0; attempt < 3; ++attempt) {
            desktop.Xdotool({"type", text});
            if (PollUntil(matches, 2s))
                return;
        }
        ADD_FAILURE() << "after typing " << text << " the entry shows " << demo.Text(main, IDC_NAME);
    };
    // The entry so far with a small and a capital é.
    const auto withE = [](const std::string& after) {
        return std::vector<std::string>{"C:\\\xE9" + after, "C:\\\xC9" + after};
    };
    typeUntil("c", {"C"});
    typeUntil(":", {"C:"});
    typeUntil("\\", {"C:\\"});
    typeUntil("\xC3\xA9", withE(""));
    desktop.Xdotool({"key", "alt+z"});
    typeUntil("\xE2\x82\xAC", withE("\x80"));
    typeUntil("x", withE("\x80X"));

    demo.Key(main, "Escape");
    EXPECT_TRUE(demo.WaitForExit(10s)) << demo.Errors();
}

}  // namespace
