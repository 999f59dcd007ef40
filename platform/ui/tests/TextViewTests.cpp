// The read-only text view: wrapping, indented lines kept, scrolling by keys and bar.

#include "ui/windows/Desktop.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/DialogTemplate.h"
#include "ui/input/InputInjector.h"
#include "ui/controls/TextView.h"
#include "ui/windows/PaintContext.h"
#include "ui/testing/UiTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace input = winlite::input;
using winlite::testing::UiScript;

constexpr UINT IDD_TEXT = 9102;
constexpr int IDC_TEXT = 401;

// 100 x 60 units: 200 x 120 pixels, six whole 16-pixel lines inside the border and margins.
constexpr DialogItemTemplate kItems[] = {
    winlite::dlg::Control("", IDC_TEXT, "textview", WS_VISIBLE | WS_TABSTOP, 5, 5, 100, 60),
    winlite::dlg::DefPushButton("OK", IDOK, 5, 70, 40, 14),
};
constexpr DialogTemplate kTemplates[] = {
    {IDD_TEXT, WS_POPUP | WS_CAPTION, 0, 0, 120, 90, "Text", "System", 8, kItems},
};

class TextViewTest : public ::testing::Test {
protected:
    void SetUp() override { winlite::RegisterDialogTemplates(kTemplates); }

    // Opens the dialog with this text in the view, plays the steps and closes it. The pointer is
    // read only once the loop runs, so the text must live until Run returns; a temporary in the
    // call's own arguments does.
    void Run(const char* text, const std::vector<std::function<void()>>& steps)
    {
        UiScript script;
        // The control does not exist before the dialog is open, so filling it has to be the first
        // step. The focus goes to the view so that the keys pressed later reach it.
        script.Then([&, text] {
            View().SetWindowText(text);
            View().SetFocus();
        });
        for (const auto& step : steps)
            script.Then(step);
        script.Then([&] { dialog.EndDialog(IDOK); });
        dialog.DoModal();
    }
    // Valid only while the dialog is open. A control of another class makes the cast throw instead
    // of giving a wrong reference.
    CTextView& View() { return dynamic_cast<CTextView&>(*dialog.GetDlgItem(IDC_TEXT)); }

    winlite::testing::NullDisplay display;
    CDialog dialog{IDD_TEXT};
};

// Every line, the last included, ends in a line break, so Numbered(20) also checks that the view
// adds no empty line after it.
std::string Numbered(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

TEST_F(TextViewTest, WrapsParagraphsToItsWidthAndKeepsIndentedLines)
{
    std::vector<std::string> lines;
    int width = 0;
    Run("Every key carries three letters so a row of keys spells words.\n"
        "    2  A B C        6  M N O\n"
        "\n"
        "End.",
        {[&] {
            lines = View().Lines();
            const winlite::paint::Font& font = winlite::Desktop::Instance().Paint().Font();
            for (const std::string& line : lines)
                if (line.front() != ' ')
                    width = std::max(width, font.TextWidth(line));
        }});
    // The first paragraph must wrap into at least two lines, and three more follow it. The ASSERT
    // also protects the indexing below, which counts from the end because the number of wrapped
    // lines depends on the font.
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[lines.size() - 3], "    2  A B C        6  M N O") << "an indented line is not wrapped";
    EXPECT_EQ(lines[lines.size() - 2], "");
    EXPECT_EQ(lines.back(), "End.");
    EXPECT_EQ(lines.front().rfind("Every", 0), 0u);
    // Inside the border (2) and margins (4) on both sides, less the bar when it shows.
    EXPECT_LE(width, 200 - 12);
}

TEST_F(TextViewTest, KeysScrollWithinTheText)
{
    struct Step {
        UINT key;
        int first;
    };
    // Each row gives a key and the first line shown after it, starting from where the row before
    // left off. With 6 lines shown a page is 5, so 1 becomes 6 and, from the end, 14 becomes 9.
    // The largest first line is 20 - 6 = 14, where Down has no effect.
    const Step steps[] = {
        {VK_UP, 0},       // at the top already
        {VK_DOWN, 1},
        {VK_NEXT, 6},     // a page is the shown lines less one
        {VK_END, 14},     // 20 lines, 6 shown
        {VK_DOWN, 14},
        {VK_PRIOR, 9},
        {VK_HOME, 0},
    };
    std::vector<std::function<void()>> script;
    script.push_back([&] {
        EXPECT_EQ(View().VisibleLines(), 6);
        EXPECT_EQ(View().Lines().size(), 20u) << "a last line end adds no empty line";
    });
    for (const Step& step : steps) {
        // Press and check are separate steps, so that the loop can handle the key in between.
        script.push_back([step] { input::PressKey(step.key); });
        script.push_back([&, step] { EXPECT_EQ(View().GetFirstVisibleLine(), step.first) << "key " << step.key; });
    }
    Run(Numbered(20).c_str(), script);
}

TEST_F(TextViewTest, NewTextStartsAtTheTopAndTheBarPagesIt)
{
    Run(Numbered(20).c_str(), {
        [] { input::PressKey(VK_END); },
        [&] {
            EXPECT_EQ(View().GetFirstVisibleLine(), 14);
            View().SetWindowText(Numbered(30).c_str());
            EXPECT_EQ(View().GetFirstVisibleLine(), 0);
            const CRect rect = View().State().rect;
            // Ten pixels in from the right edge is on the scroll bar. A press below the thumb
            // moves by all 6 shown lines, from 0 to 6, where the Page Down key would move by 5.
            input::MouseDown(&dialog, POINT{rect.right - 10, rect.bottom - 30});  // below the thumb
        },
        [&] { EXPECT_EQ(View().GetFirstVisibleLine(), 6) << "the bar pages by the shown lines"; },
        [&] {
            const CRect rect = View().State().rect;
            // The arrow goes back a single line, from 6 to 5.
            input::MouseDown(&dialog, POINT{rect.right - 10, rect.top + 6});  // the up arrow
        },
        [&] { EXPECT_EQ(View().GetFirstVisibleLine(), 5); },
    });
}

TEST_F(TextViewTest, ShortTextDoesNotScroll)
{
    // One line fits in the six the view shows, so the largest first line is 0 and Down has nowhere
    // to go.
    Run("one line", {
        [] { input::PressKey(VK_DOWN); },
        [&] {
            EXPECT_EQ(View().GetFirstVisibleLine(), 0);
            EXPECT_EQ(View().Lines(), std::vector<std::string>{"one line"});
        },
    });
}

}  // namespace
