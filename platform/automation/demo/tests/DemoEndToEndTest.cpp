// The demo run as its own process and driven as a user would, through automation: its
// windows and controls, clicks, typing and keys read back, message boxes and a nested dialog
// answered, and the ends by OK and by Alt+F4.

#include "DemoResources.h"
#include "automation/testing/ProgramDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using winlite::automation::ControlInfo;
using winlite::automation::ScreenRect;
using winlite::automation::WindowHandle;
using winlite::automation::WindowInfo;
using winlite::automation::testing::ProgramDriver;

// Keeps the order of the list, so that comparing the handles also checks which window lies above
// which.
std::vector<WindowHandle> Handles(const std::vector<WindowInfo>& windows)
{
    std::vector<WindowHandle> handles;
    for (const WindowInfo& window : windows)
        handles.push_back(window.handle);
    return handles;
}

// Integer division drops half a pixel of an odd size; a 562 x 342 rectangle at (0, 0) has its
// centre at (281, 171).
std::pair<int, int> Centre(const ScreenRect& rect)
{
    return {rect.x + rect.width / 2, rect.y + rect.height / 2};
}

// Each test runs against a fresh demo process, so counts, texts and selections start anew. SetUp
// waits for the window and for the program to settle before the test sends anything.
class DemoEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        demo.Start(WINLITE_DEMO_PATH);
        main = demo.WaitForWindow("Winlite Demo");
        demo.Idle();
    }

    // Asks the program anew, because `main` keeps the state from SetUp and would not show a later
    // change of `enabled`. A missing window throws, which the test framework reports as a failure.
    WindowInfo Window(WindowHandle handle)
    {
        for (const WindowInfo& window : demo.Windows())
            if (window.handle == handle)
                return window;
        throw std::runtime_error("no window " + std::to_string(handle));
    }

    ProgramDriver demo;
    WindowInfo main;
};

TEST_F(DemoEndToEndTest, ShowsOneActiveDialogWithEveryControlKindInTemplateOrder)
{
    const std::vector<WindowInfo> windows = demo.Windows();
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].className, "dialog");
    EXPECT_TRUE(windows[0].enabled && windows[0].visible && windows[0].active);
    // The template's 281 x 171 units at two pixels each.
    EXPECT_EQ(windows[0].rect.width, 562);
    EXPECT_EQ(windows[0].rect.height, 342);

    const std::vector<ControlInfo> controls = demo.Controls(main.handle);
    // A set merges the many labels and buttons into one entry per class; the test asks for the
    // kinds, not for their number.
    std::set<std::string> classes;
    for (const ControlInfo& control : controls)
        classes.insert(control.className);
    EXPECT_EQ(classes, (std::set<std::string>{"button", "combobox", "defbutton", "edit", "groupbox", "icon",
                                              "ownerbutton", "static"}));
    ASSERT_FALSE(controls.empty());
    // The icon is the template's first item, and its id of -1 is shared with labels, so it is
    // found by position.
    EXPECT_EQ(controls[0].id, -1);
    EXPECT_EQ(controls[0].className, "icon");
    // The icon, the texts and the group box ahead of the edit take no focus.
    const ControlInfo name = demo.Control(main.handle, IDC_NAME);
    EXPECT_TRUE(name.enabled && name.visible && name.focused) << "the first tab stop has the focus";
}

TEST_F(DemoEndToEndTest, ErrorsNameTheFaultAndChangeNothing)
{
    const std::vector<ControlInfo> before = demo.Controls(main.handle);
    const std::string handle = std::to_string(main.handle);
    // Ask hands back the raw status line, so that a refusal can be compared. The template disables
    // IDC_NEVER and has no control 999.
    EXPECT_EQ(demo.Ask("click " + handle + " " + std::to_string(IDC_NEVER)).status, "error disabled");
    EXPECT_EQ(demo.Ask("click " + handle + " 999").status, "error no such control");
    EXPECT_EQ(demo.Ask("controls 999999").status, "error no such window");
    demo.Idle();
    // Comparing the whole list with the copy taken first shows that the refused requests left the
    // controls as they were.
    EXPECT_EQ(demo.Controls(main.handle), before);
    EXPECT_EQ(demo.Windows().size(), 1u);
}

TEST_F(DemoEndToEndTest, TypingKeysAndTheOwnerDrawnButtonAreReadBack)
{
    demo.Click(main.handle, IDC_NAME);
    demo.Type(main.handle, "hello");
    demo.Idle();
    // The capitals come from ES_UPPERCASE in the template; the typed text was in small letters.
    EXPECT_EQ(demo.Text(main.handle, IDC_NAME), "HELLO") << "the edit takes capitals";
    EXPECT_EQ(demo.Text(main.handle, IDC_COLOUR), "Blue") << "the sorted list starts with its first item";
    // Tab leaves the name for the colour list, the next tab stop. Down then goes from Blue to
    // Green in the sorted order Blue, Green, Red, Silver, Yellow.
    demo.Key(main.handle, "Tab");
    demo.Key(main.handle, "Down");
    demo.Idle();
    EXPECT_EQ(demo.Text(main.handle, IDC_COLOUR), "Green") << "Down picks the next item";

    for (int i = 0; i < 2; ++i) {
        demo.Click(main.handle, IDC_PICTURE);
        // Waiting inside the loop lets the program handle one click before the next is sent.
        demo.Idle();
    }
    EXPECT_EQ(demo.Text(main.handle, IDC_PRESSES), "Pressed 2 times");

    demo.Click(main.handle, IDOK);
    // The demo prints after its dialog has ended, so the output is read once the process is gone.
    EXPECT_EQ(demo.WaitForExit(), 0);
    EXPECT_EQ(demo.Output(), "Name: HELLO\nColour: Green\n") << "OK reports what was entered";
    EXPECT_FALSE(std::filesystem::exists(demo.SocketPath())) << "the socket goes with the program";
}

TEST_F(DemoEndToEndTest, MessageBoxesStandOverTheirDisabledOwnerAndGiveTheirAnswer)
{
    demo.Click(main.handle, IDC_QUESTION);
    // The click's handler is still inside its message box call here, so the status line changes
    // only after the answer.
    const auto question = demo.WaitForMessageBox();
    EXPECT_EQ(question.window.caption, "Winlite");
    EXPECT_EQ(demo.Windows().front().handle, question.window.handle) << "the box is topmost";
    EXPECT_FALSE(Window(main.handle).enabled) << "its owner is disabled";
    EXPECT_EQ(question.text, "Do you like grey dialogs?");
    ASSERT_EQ(question.buttons.size(), 2u);
    EXPECT_EQ(question.buttons[0].id, IDYES);
    EXPECT_EQ(question.buttons[0].className, "defbutton");
    EXPECT_EQ(question.buttons[1].id, IDNO);
    EXPECT_EQ(question.buttons[1].className, "button");
    // The answer is the second button, not the default one, so the result cannot come from a mere
    // default.
    demo.Click(question.window.handle, IDNO);
    demo.Idle();
    EXPECT_EQ(demo.Text(main.handle, IDC_STATUS), "Question: No");
    EXPECT_TRUE(Window(main.handle).enabled) << "the owner is enabled again";

    demo.Click(main.handle, IDC_EXCLAMATION);
    // Return goes to the box without naming a button and presses its default.
    demo.Key(demo.WaitForMessageBox().window.handle, "Return");
    demo.Idle();
    EXPECT_EQ(demo.Text(main.handle, IDC_STATUS), "Exclamation: OK") << "Enter answers OK";
}

TEST_F(DemoEndToEndTest, ANestedDialogWithItsOwnMessageBoxStandsInTheMiddleOfItsOwner)
{
    demo.Click(main.handle, IDC_NESTED);
    const WindowInfo nested = demo.WaitForWindow("Nested Dialog");
    // DS_CENTER in the template puts the nested dialog there; the owner's rectangle is fetched
    // anew for the comparison.
    EXPECT_EQ(Centre(nested.rect), Centre(Window(main.handle).rect));
    demo.Idle();
    // No click comes first: the edit already has the focus as the nested dialog's first tab stop.
    demo.Type(nested.handle, "abc");
    demo.Click(nested.handle, IDC_NESTED_MESSAGE);
    const auto box = demo.WaitForMessageBox();
    EXPECT_EQ(Handles(demo.Windows()), (std::vector<WindowHandle>{box.window.handle, nested.handle, main.handle}))
        << "three windows, topmost first";
    demo.Key(box.window.handle, "Escape");
    demo.Idle();
    // Two handles left prove that the key ended one modal level and was not passed on to the
    // dialog below.
    EXPECT_EQ(Handles(demo.Windows()), (std::vector<WindowHandle>{nested.handle, main.handle}))
        << "Escape ends the box, the nested dialog stays";
    demo.Click(nested.handle, IDOK);
    demo.Idle();
    // The text has travelled from the edit through m_strText into the owner's status line, in
    // capitals because this edit has ES_UPPERCASE too.
    EXPECT_EQ(demo.Text(main.handle, IDC_STATUS), "Nested dialog: OK \"ABC\"");
}

TEST_F(DemoEndToEndTest, AltF4IsTheCloseRequestWhichTheDialogTakesAsCancel)
{
    demo.Key(main.handle, "Alt+F4");
    // Cancelling is a normal end, so the exit code is 0 as after OK; the printed text tells the
    // two apart.
    EXPECT_EQ(demo.WaitForExit(), 0);
    EXPECT_EQ(demo.Output(), "Cancelled\n");
}

}  // namespace
