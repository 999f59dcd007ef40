// The list box: selection by keyboard and mouse, what it tells its parent, scrolling, and
// the scroll bar it shares with the text view.

#include "ui/windows/Desktop.h"
#include "ui/dialogs/Dialog.h"
#include "ui/dialogs/DialogTemplate.h"
#include "ui/input/InputInjector.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/ScrollBar.h"
#include "ui/testing/UiTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace input = winlite::input;
using winlite::testing::UiScript;

constexpr UINT IDD_LIST = 9101;
constexpr int IDC_NOTIFYING = 301;
constexpr int IDC_QUIET = 302;

// Two lists, 6 rows high (16-pixel rows inside a 2-pixel border): one tells its parent of
// the user's choices, one does not.
constexpr DialogItemTemplate kItems[] = {
    winlite::dlg::Control("", IDC_NOTIFYING, "listbox", WS_VISIBLE | WS_TABSTOP | LBS_NOTIFY, 5, 5, 100, 50),
    winlite::dlg::Control("", IDC_QUIET, "listbox", WS_VISIBLE | WS_TABSTOP, 110, 5, 100, 50),
    winlite::dlg::DefPushButton("OK", IDOK, 5, 70, 40, 14),
};
constexpr DialogTemplate kTemplates[] = {
    {IDD_LIST, WS_POPUP | WS_CAPTION, 0, 0, 220, 90, "Lists", "System", 8, kItems},
};

// Records the list notifications it receives as "ID:CODE".
class ListDialog : public CDialog {
public:
    ListDialog() : CDialog(IDD_LIST) {}
    // The low word of `wParam` is the control's id and the high word its notification code: 1 for
    // a changed selection, 2 for a double click. Commands from the lists stop here; others, such
    // as the OK button's, go on to the base class.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const int id = LOWORD(wParam);
        if (id == IDC_NOTIFYING || id == IDC_QUIET) {
            notifications.push_back(std::to_string(id) + ":" + std::to_string(HIWORD(wParam)));
            return TRUE;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
    // Needs the dialog to be open, since the control is looked up and dereferenced. The cast to a
    // reference throws if the control is of another class, so a wrong template shows up at once.
    CListBox& List(int id) { return dynamic_cast<CListBox&>(*GetDlgItem(id)); }
    std::vector<std::string> notifications;
};

class ListBoxTest : public ::testing::Test {
protected:
    // The template has to be registered before `DoModal` builds the window from its id. The
    // `dialog` member already exists by then, but no window does.
    void SetUp() override { winlite::RegisterDialogTemplates(kTemplates); }

    // Fills both lists with `count` items "item 0" ... and runs the steps.
    void Run(int count, const std::vector<std::function<void()>>& steps)
    {
        // Filling happens in the first step, when the controls exist, and the test's own steps
        // follow it. The last step ends the dialog so that `DoModal` returns.
        UiScript script;
        script.Then([&] {
            for (int id : {IDC_NOTIFYING, IDC_QUIET})
                for (int i = 0; i < count; ++i)
                    dialog.List(id).AddString(("item " + std::to_string(i)).c_str());
            // Key presses go to the window with the focus, so without this the keys would not be
            // sure to reach the list. A test of the other list moves the focus itself.
            dialog.List(IDC_NOTIFYING).SetFocus();
        });
        for (const auto& step : steps)
            script.Then(step);
        script.Then([&] { dialog.EndDialog(IDOK); });
        dialog.DoModal();
    }

    // Declared before the dialog, so it is constructed first and destroyed last.
    winlite::testing::NullDisplay display;
    ListDialog dialog;
};

TEST_F(ListBoxTest, KeysMoveTheSelectionKeepItInViewAndTellTheParent)
{
    struct Step {
        UINT key;
        int selected;
        int top;
    };
    // Each row starts from the state the previous one left. With 6 rows shown, End puts the top at
    // 19 - 6 + 1 = 14. Page Up and Page Down move the selection by 5, one less than the view, so
    // 19 goes to 14 and 0 to 5 with the top unchanged. Up from 14 leaves the view, and the top
    // follows to 13.
    const Step steps[] = {
        {VK_DOWN, 0, 0},   // from no selection to the first item
        {VK_DOWN, 1, 0},
        {VK_END, 19, 14},  // 6 rows fit: the last six are shown
        {VK_DOWN, 19, 14}, // already at the end: no change, no notification
        {VK_PRIOR, 14, 14},
        {VK_UP, 13, 13},
        {VK_HOME, 0, 0},
        {VK_NEXT, 5, 0},
    };
    std::vector<std::function<void()>> script;
    // Each key is pressed in one step and checked in the next, so that the dialog's message loop
    // can handle it in between.
    for (const Step& step : steps) {
        script.push_back([step] { input::PressKey(step.key); });
        // `step` is captured by value because these functions run later, inside `Run`, when the
        // loop variable is gone.
        script.push_back([&, step] {
            EXPECT_EQ(dialog.List(IDC_NOTIFYING).GetCurSel(), step.selected) << "key " << step.key;
            EXPECT_EQ(dialog.List(IDC_NOTIFYING).GetTopIndex(), step.top) << "key " << step.key;
        });
    }
    Run(20, script);
    // Eight keys but seven notifications: the second Down at the last item changes nothing and is
    // not told.
    EXPECT_EQ(dialog.notifications.size(), 7u);
    for (const std::string& notification : dialog.notifications)
        EXPECT_EQ(notification, "301:1");
}

TEST_F(ListBoxTest, AClickSelectsTheItemUnderTheMouseAndASecondOneIsADoubleClick)
{
    Run(3, {
        [&] {
            CListBox& list = dialog.List(IDC_NOTIFYING);
            // The list's rectangle is in the dialog's coordinates, as are the mouse points. Past
            // the 2-pixel border and the first 16-pixel row, 8 more pixels reach the middle of the
            // second row, which is index 1.
            const CRect rect = list.State().rect;
            input::MouseDown(&dialog, POINT{rect.left + 10, rect.top + 2 + 16 + 8});
            input::MouseUp(&dialog, POINT{rect.left + 10, rect.top + 2 + 16 + 8});
        },
        [&] {
            EXPECT_EQ(dialog.List(IDC_NOTIFYING).GetCurSel(), 1);
            const CRect rect = dialog.List(IDC_NOTIFYING).State().rect;
            // A second press on the same point makes the double click. It is told with code 2, and
            // no second selection change is told.
            input::MouseDown(&dialog, POINT{rect.left + 10, rect.top + 2 + 16 + 8});
        },
        [&] {
            // Below the last item: nothing changes.
            const CRect rect = dialog.List(IDC_NOTIFYING).State().rect;
            // Three items fill only the upper three of the six rows, so a point 4 pixels above the
            // bottom edge lies in the last, empty row.
            input::MouseDown(&dialog, POINT{rect.left + 10, rect.bottom - 4});
        },
        [&] { EXPECT_EQ(dialog.List(IDC_NOTIFYING).GetCurSel(), 1); },
    });
    // One entry for each of the first two presses; the press on the empty row adds none.
    EXPECT_EQ(dialog.notifications, (std::vector<std::string>{"301:1", "301:2"}));
}

TEST_F(ListBoxTest, AListWithoutTheNotifyStyleTellsNothing)
{
    Run(5, {
        [&] { dialog.List(IDC_QUIET).SetFocus(); },
        [] { input::PressKey(VK_DOWN); },
        [] { input::PressKey(VK_DOWN); },
        [&] { EXPECT_EQ(dialog.List(IDC_QUIET).GetCurSel(), 1); },
    });
    // The selection did move, from none to 0 and then to 1, so the silence comes from the missing
    // LBS_NOTIFY style and not from lost keys.
    EXPECT_TRUE(dialog.notifications.empty());
}

TEST_F(ListBoxTest, MessagesAnswerAsTheClassicListDoes)
{
    Run(0, {[&] {
        // Held as a plain CWnd so that the checks go through the window messages and not through
        // the list box's own methods.
        CWnd& list = dialog.List(IDC_NOTIFYING);
        EXPECT_EQ(list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("first")), 0);
        EXPECT_EQ(list.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("second")), 1);
        EXPECT_EQ(list.SendMessage(LB_GETCOUNT), 2);
        EXPECT_EQ(list.SendMessage(LB_GETCURSEL), LB_ERR);
        // Success answers with the index that was selected, not with 0, so a caller has to compare
        // with LB_ERR to see a failure.
        EXPECT_EQ(list.SendMessage(LB_SETCURSEL, 1), 1);
        EXPECT_EQ(list.SendMessage(LB_SETCURSEL, 2), LB_ERR);
        EXPECT_EQ(list.SendMessage(LB_GETCURSEL), 1) << "a refused selection changes nothing";
        EXPECT_EQ(list.SendMessage(LB_GETTEXTLEN, 1), 6);
        // Filled with other characters so that the terminating null has to be written by the list.
        // If only the five letters of "first" were copied, the comparison below would fail.
        char buffer[16] = "xxxxxxxxxxxxxxx";
        EXPECT_EQ(list.SendMessage(LB_GETTEXT, 0, reinterpret_cast<LPARAM>(buffer)), 5);
        EXPECT_STREQ(buffer, "first");
        // Index 5 is past the end of a list of two, and is refused with LB_ERR.
        EXPECT_EQ(list.SendMessage(LB_GETTEXT, 5, reinterpret_cast<LPARAM>(buffer)), LB_ERR);
        EXPECT_EQ(list.SendMessage(LB_SETITEMDATA, 1, 42), 0);
        EXPECT_EQ(list.SendMessage(LB_GETITEMDATA, 1), 42);
        list.SendMessage(LB_RESETCONTENT);
        EXPECT_EQ(list.SendMessage(LB_GETCOUNT), 0);
        EXPECT_EQ(list.SendMessage(LB_GETCURSEL), LB_ERR);
    }});
    EXPECT_TRUE(dialog.notifications.empty()) << "only the user's choices are told";
}

TEST_F(ListBoxTest, TheScrollBarPagesAndStepsTheList)
{
    Run(20, {
        [&] {
            CListBox& list = dialog.List(IDC_NOTIFYING);
            const CRect rect = list.State().rect;
            // The down arrow at the bottom of the bar.
            input::MouseDown(&dialog, POINT{rect.right - 10, rect.bottom - 6});
        },
        [&] {
            // The arrow moved the top by one row. The next press, on the track, moves it by a
            // whole view of 6, from 1 to 7, where the Page Down key moves the selection by 5.
            EXPECT_EQ(dialog.List(IDC_NOTIFYING).GetTopIndex(), 1);
            const CRect rect = dialog.List(IDC_NOTIFYING).State().rect;
            // The track below the thumb.
            input::MouseDown(&dialog, POINT{rect.right - 10, rect.bottom - 24});
        },
        [&] {
            EXPECT_EQ(dialog.List(IDC_NOTIFYING).GetTopIndex(), 7);
            EXPECT_EQ(dialog.List(IDC_NOTIFYING).GetCurSel(), -1) << "scrolling selects nothing";
        },
    });
}

TEST(ScrollBarTest, AnArrowMovesOneRowAndTheTrackAPageWithinBounds)
{
    using Part = winlite::paint::geometry::ScrollBarPart;
    // With 20 rows and 5 shown, the first row ranges from 0 to 15. A page is 5 rows and stops at
    // either end: 12 + 5 is held at 15 and 2 - 5 at 0. A press on the thumb itself moves nothing.
    const struct {
        int first;
        Part part;
        int after;
    } cases[] = {
        {0, Part::UpArrow, 0}, {3, Part::UpArrow, 2},  {15, Part::DownArrow, 15}, {0, Part::PageDown, 5},
        {13, Part::PageUp, 8}, {2, Part::PageUp, 0},   {12, Part::PageDown, 15},  {7, Part::Thumb, 7},
    };
    for (const auto& c : cases) {
        const winlite::paint::ScrollBarLook bar{winlite::paint::Rect{0, 0, 16, 116}, 20, 5, c.first};
        EXPECT_EQ(winlite::ScrollPositionAfter(bar, c.part), c.after) << c.first << " " << static_cast<int>(c.part);
    }
}

}  // namespace
