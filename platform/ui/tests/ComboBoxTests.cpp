// The drop-down list: its items, choosing by keys and mouse, and its open list.

#include "TestDialogs.h"

#include "ui/controls/ComboBox.h"
#include "ui/input/InputInjector.h"
#include "ui/testing/UiTesting.h"
#include "ui/testing/WindowImage.h"
#include "ui/windows/Desktop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using uitest::RecordingDialog;
using winlite::kModAlt;
namespace input = winlite::input;

namespace {

namespace fs = std::filesystem;

// The open list, when one is open.
CWnd* OpenList()
{
    // Null is also how the tests see that the list is closed.
    const auto lists = winlite::testing::TopLevelsOfClass("dropdown");
    return lists.empty() ? nullptr : lists.front();
}

// A row of the open list, as automation lists it.
winlite::AutomationControl RowOf(CWnd* list, int index)
{
    // The checked access throws for a row that is not there instead of reading past the end.
    return list->AutomationControls().at(static_cast<std::size_t>(index));
}

void ClickRow(CWnd* list, int index)
{
    // Row rectangles are in the list's own client coordinates, and the list is a top-level window,
    // so the point can go to it unchanged.
    const CRect r = RowOf(list, index).rect;
    const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    input::MouseDown(list, middle);
    input::MouseUp(list, middle);
}

// A point of `window` in the client coordinates of `dialog`.
POINT InDialog(CDialog& dialog, CWnd* window, POINT point)
{
    // Both windows are top-level, so their rects are screen positions. The point (2, 2) of a list
    // at (300, 200) is (52, 82) in a dialog at (250, 120).
    return POINT{point.x + window->State().rect.left - dialog.State().rect.left,
                 point.y + window->State().rect.top - dialog.State().rect.top};
}

// Fills the drive list with A: to `last`, selects one, gives it the focus and presses a key
// (by default the one that opens it).
void OpenDrives(CDialog& dialog, char last, int selected, UINT key = VK_F4, UINT modifiers = 0)
{
    CComboBox* list = uitest::DriveList(dialog);
    // The letters go in alphabetical order, so an item's index is its distance from 'A': 2 is C:,
    // 8 is I:.
    for (char drive = 'A'; drive <= last; ++drive)
        list->AddString((CString(drive) + ":\\").GetString());
    list->SetCurSel(selected);
    list->SetFocus();
    // Callers look for the open list in a later step, once this key has been handled.
    input::PressKey(key, modifiers);
}

// Saves the window as a picture in the test output and compares it with its reference.
std::string CompareWithReference(CWnd* window, const std::string& name)
{
    // The folder may not exist yet on a first run, and saving the picture needs it.
    fs::create_directories(UI_TEST_OUTPUT_DIR);
    const fs::path shot = fs::path(UI_TEST_OUTPUT_DIR) / (name + ".png");
    // Has the window painted afresh for the picture, rather than relying on what was painted
    // before.
    window->Invalidate();
    return winlite::testing::CompareWindowWithReference(window, shot.string(), (fs::path(UI_REFERENCE_DIR) / (name + ".png")).string());
}

class ComboBoxTest : public uitest::DialogTest {};

TEST_F(ComboBoxTest, TheSortedDropDownListSelectsByIndex)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    std::vector<int> indexes;
    int count = 0;
    // -2 is neither an index nor CB_ERR, so a step that did not run cannot pass for a result.
    int selected = -2;
    CString text;
    uitest::RunSteps(dialog, {[&] {
        CComboBox* list = uitest::DriveList(dialog);
        // Each add answers with the place the text was sorted into: Z: goes to 0, C: before it to
        // 0, D: between them to 1, A: to 0. The order is then A:, C:, D:, Z:, which makes index 2
        // D:.
        for (const char* drive : {"Z:\\", "C:\\", "D:\\", "A:\\"})
            indexes.push_back(static_cast<int>(list->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(drive))));
        count = static_cast<int>(list->SendMessage(CB_GETCOUNT));
        list->SendMessage(CB_SETCURSEL, 2);
        selected = static_cast<int>(list->SendMessage(CB_GETCURSEL));
        list->GetWindowText(text);
    }});
    EXPECT_EQ(indexes, (std::vector<int>{0, 0, 1, 0}));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(selected, 2);
    EXPECT_STREQ(text, "D:\\");
}

// Follows one selection through each way of choosing. Each step reads what the step before it led
// to and then gives the next input, so the steps depend on their order.
TEST_F(ComboBoxTest, TheDropDownListIsChosenWithKeysAndWithTheMouse)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    CString afterDown;
    CString afterOpenAndEnter;
    CString afterEscape;
    CString afterClick;
    CString afterDrag;
    bool openAfterAltDown = false;
    bool openAtEnd = true;
    uitest::RunSteps(dialog, {
        [&] {
            CComboBox* list = uitest::DriveList(dialog);
            for (const char* drive : {"A:\\", "C:\\", "D:\\"})
                list->AddString(drive);
            list->SetCurSel(0);
            list->SetFocus();
            // With the list closed, Down selects the next item at once, from A: to C:.
            input::PressKey(VK_DOWN);
        },
        [&] {
            uitest::DriveList(dialog)->GetWindowText(afterDown);
            input::PressKey(VK_DOWN, kModAlt);
        },
        [&] {
            openAfterAltDown = uitest::DriveList(dialog)->GetDroppedState() != FALSE;
            // The list opened at C:, so Down highlights D: and Enter takes it.
            input::PressKey(VK_DOWN);
            input::PressKey(VK_RETURN);
        },
        [&] {
            uitest::DriveList(dialog)->GetWindowText(afterOpenAndEnter);
            // Up highlights C:, but Escape drops the highlight and D: stays selected.
            input::PressKey(VK_F4);
            input::PressKey(VK_UP);
            input::PressKey(VK_ESCAPE);
        },
        [&] {
            uitest::DriveList(dialog)->GetWindowText(afterEscape);
            // A whole click on the field leaves the list open, ready for the row clicked in the
            // next step.
            input::Click(uitest::DriveList(dialog));
        },
        // A click on the first row of the open list takes it.
        [&] { ClickRow(OpenList(), 0); },
        [&] {
            uitest::DriveList(dialog)->GetWindowText(afterClick);
            // Pressed on the field, the mouse is released over the last row.
            const CRect field = uitest::DriveList(dialog)->State().rect;
            // The button stays down into the next step, so the list is open by the time the mouse
            // moves over it.
            input::MouseDown(&dialog, POINT{field.left + 4, field.top + 4});
        },
        [&] {
            const CRect row = RowOf(OpenList(), 2).rect;
            // The drag began in the dialog, so its later events are given to the dialog too, even
            // though the point lies over the list's window.
            const POINT inDialog = InDialog(dialog, OpenList(), POINT{row.left + 2, row.top + 2});
            input::MouseMove(&dialog, inDialog);
            input::MouseUp(&dialog, inDialog);
        },
        [&] {
            uitest::DriveList(dialog)->GetWindowText(afterDrag);
            openAtEnd = OpenList() != nullptr;
        },
    });
    EXPECT_STREQ(afterDown, "C:\\");
    EXPECT_TRUE(openAfterAltDown);
    EXPECT_STREQ(afterOpenAndEnter, "D:\\");
    EXPECT_STREQ(afterEscape, "D:\\");
    EXPECT_STREQ(afterClick, "A:\\");
    EXPECT_STREQ(afterDrag, "D:\\");
    EXPECT_FALSE(openAtEnd);
    // Escape in the open list closed the list, not the dialog.
    EXPECT_TRUE(dialog.log.empty());
}

// The items sort as A:, C:, CDROM, D:. From index 1 the first C goes on to 2, the second wraps
// round to 1, and X matches nothing and leaves 1.
TEST_F(ComboBoxTest, ALetterAndSelectStringChooseTheNextItemWithThatPrefixWrappingRound)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    std::vector<int> afterKeys;
    int found = -2;
    int notFound = -2;
    int selectedAfterNotFound = -2;
    uitest::RunSteps(dialog, {
        [&] {
            CComboBox* list = uitest::DriveList(dialog);
            for (const char* item : {"A:\\", "C:\\", "CDROM", "D:\\"})
                list->AddString(item);
            list->SetCurSel(1);
            list->SetFocus();
            input::PressKey('C');
        },
        [&] {
            afterKeys.push_back(uitest::DriveList(dialog)->GetCurSel());
            input::PressKey('C');
        },
        [&] {
            afterKeys.push_back(uitest::DriveList(dialog)->GetCurSel());
            input::PressKey('X');
        },
        [&] {
            afterKeys.push_back(uitest::DriveList(dialog)->GetCurSel());
            CComboBox* list = uitest::DriveList(dialog);
            // The search starts after the given index, so -1 begins at the first item. The small d
            // finds D: at 3, so case does not matter.
            found = list->SelectString(-1, "d");
            // A prefix that no item has gives CB_ERR and must leave the selection at 3.
            notFound = list->SelectString(0, "ZZ");
            selectedAfterNotFound = list->GetCurSel();
        },
    });
    EXPECT_EQ(afterKeys, (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(found, 3);
    EXPECT_EQ(notFound, static_cast<int>(CB_ERR));
    EXPECT_EQ(selectedAfterNotFound, 3);
}

TEST_F(ComboBoxTest, TheOpenListIsAWindowOfItsOwnShownWholePastTheDialogsEdge)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    CRect list;
    CRect field;
    CRect client;
    CWnd* active = nullptr;
    std::vector<std::string> listed;
    CString chosen;
    uitest::RunSteps(dialog, {
        [&] {
            OpenDrives(dialog, 'Z', 2);
        },
        [&] {
            // These rectangles are all in screen coordinates, so the list can be compared with the
            // field and the dialog although it is a separate window.
            OpenList()->GetWindowRect(&list);
            uitest::DriveList(dialog)->GetWindowRect(&field);
            dialog.GetWindowRect(&client);
            // Read while the list is open, since that is when it could have taken the activation
            // from the dialog.
            active = CWnd::GetActiveWindow();
            for (CWnd* window : winlite::Desktop::Instance().TopLevels())
                listed.emplace_back(window->AutomationClass());
            // Eleven rows down from C: at index 2 is index 13, N:. That is further than the seven
            // rows shown, so the list has to scroll on the way.
            for (int i = 0; i < 11; ++i)
                input::PressKey(VK_DOWN);
            input::PressKey(VK_RETURN);
        },
        [&] { uitest::DriveList(dialog)->GetWindowText(chosen); },
    });
    // The template leaves room for 7 rows of 16 pixels below the field, inside a frame.
    EXPECT_EQ(list.top, field.bottom);
    EXPECT_EQ(list.left, field.left);
    EXPECT_EQ(list.Width(), field.Width());
    // Seven rows of 16 pixels and one pixel of frame at the top and the bottom make 114.
    EXPECT_EQ(list.Height(), 7 * 16 + 2);
    EXPECT_GT(list.bottom, client.bottom) << "shown whole past the dialog's edge";
    EXPECT_EQ(active, &dialog) << "the list never takes the keyboard";
    EXPECT_EQ(listed, (std::vector<std::string>{"dropdown", "dialog"}));
    EXPECT_STREQ(chosen, "N:\\");
}

TEST_F(ComboBoxTest, NearTheFootOfTheScreenTheListOpensAboveTheField)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    CRect list;
    CRect field;
    uitest::RunSteps(dialog, {
        [&] {
            const SIZE screen = winlite::Desktop::Instance().Backend().ScreenSize();
            const CRect rect = dialog.State().rect;
            // Puts the dialog's lower edge on the screen's, which leaves too little room below the
            // field for the whole list.
            dialog.MoveWindow(rect.left, screen.cy - rect.Height(), rect.Width(), rect.Height());
            // Nothing is selected, as just the place and the size of the list matter here.
            OpenDrives(dialog, 'Z', -1);
        },
        [&] {
            OpenList()->GetWindowRect(&list);
            uitest::DriveList(dialog)->GetWindowRect(&field);
        },
    });
    EXPECT_EQ(list.bottom, field.top);
    // The height is the same as below the field: the list moves up and is not cut short.
    EXPECT_EQ(list.Height(), 7 * 16 + 2);
}

TEST_F(ComboBoxTest, KeysMoveTheHighlightInTheOpenListAndEscapeClosesOnlyTheList)
{
    struct Case {
        const char* name;
        std::vector<std::pair<UINT, UINT>> keys;  // after the list opened at C:
        const char* chosen;
        bool open;
    };
    // Each row starts with C: highlighted, so two Downs give E: and one Down with Alt+Up gives D:.
    // Enter, Alt+Up and F4 take the highlight, while Escape and Tab leave C:.
    const std::vector<Case> cases = {
        {"Down twice and Enter", {{VK_DOWN, 0}, {VK_DOWN, 0}, {VK_RETURN, 0}}, "E:\\", false},
        {"End and Enter", {{VK_END, 0}, {VK_RETURN, 0}}, "Z:\\", false},
        {"Home and Enter", {{VK_HOME, 0}, {VK_RETURN, 0}}, "A:\\", false},
        {"Up stops at the first", {{VK_HOME, 0}, {VK_UP, 0}, {VK_RETURN, 0}}, "A:\\", false},
        {"a letter moves to the next row starting with it", {{'Q', 0}, {VK_RETURN, 0}}, "Q:\\", false},
        {"a key only moves the highlight", {{VK_DOWN, 0}}, "C:\\", true},
        {"Escape closes the list unchanged", {{VK_DOWN, 0}, {VK_ESCAPE, 0}}, "C:\\", false},
        {"Alt+Up closes it with the highlight", {{VK_DOWN, 0}, {VK_UP, kModAlt}}, "D:\\", false},
        {"F4 closes it with the highlight", {{VK_END, 0}, {VK_F4, 0}}, "Z:\\", false},
        {"Tab closes it unchanged and moves on", {{VK_DOWN, 0}, {VK_TAB, 0}}, "C:\\", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A new dialog for each row, so that no selection or open list carries over from the row
        // before.
        RecordingDialog dialog(uitest::IDD_DIRECTORY);
        dialog.endOnCancel = false;
        CString chosen;
        bool open = false;
        std::vector<std::function<void()>> steps = {[&] {
            OpenDrives(dialog, 'Z', 2, VK_DOWN, kModAlt);
        }};
        // The key and modifiers are copied, because the step runs after this loop has ended. One
        // step for each key lets a key be handled before the next is pressed.
        for (const auto& [key, mods] : row.keys)
            steps.push_back([key, mods] { input::PressKey(key, mods); });
        // Reads the result inside the dialog's loop, while its controls still exist.
        steps.push_back([&] {
            uitest::DriveList(dialog)->GetWindowText(chosen);
            open = OpenList() != nullptr;
        });
        uitest::RunSteps(dialog, steps);
        // The row that leaves the list open still expects C:, so the field changes when the list
        // closes and not with the highlight.
        EXPECT_STREQ(chosen, row.chosen);
        EXPECT_EQ(open, row.open);
        EXPECT_TRUE(dialog.log.empty()) << "the dialog heard of a key";
        // Matters most for the row that ends with the list open: closing the dialog has to close
        // it too.
        EXPECT_EQ(OpenList(), nullptr) << "the list outlived its dialog";
    }
}

TEST_F(ComboBoxTest, AutomationListsTheOpenListsRowsWithTheHighlightFocused)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    std::vector<winlite::AutomationControl> rows;
    uitest::RunSteps(dialog, {
        [&] {
            // Ten rows, A: to J:, with I: selected. The list shows seven, so it opens scrolled to
            // rows 2 to 8.
            OpenDrives(dialog, 'J', 8);
        },
        [&] { rows = OpenList()->AutomationControls(); },
    });
    // Stops the test here on a wrong count, since the loop below would read past the end.
    ASSERT_EQ(rows.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rows[i].id, i);
        EXPECT_STREQ(rows[i].className, "static");
        EXPECT_EQ(rows[i].text, CString(static_cast<char>('A' + i)) + ":\\");
        EXPECT_EQ(rows[i].focused, i == 8);
        // Seven rows show; the highlighted one is the last of them.
        EXPECT_EQ(rows[i].visible, i >= 2 && i <= 8);
    }
    // Rows that show lie directly under one another, without a gap.
    EXPECT_EQ(rows[3].rect.top, rows[2].rect.bottom);
}

TEST_F(ComboBoxTest, TheOpenListLooksAsItsReference)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    // Not empty, so the test fails if the step that takes the picture does not run.
    std::string difference = "not shot";
    uitest::RunSteps(dialog, {
        [&] {
            OpenDrives(dialog, 'J', 2);
        },
        [&] { difference = CompareWithReference(OpenList(), "dropdown_open"); },
    });
    EXPECT_EQ(difference, "");
}

}  // namespace
