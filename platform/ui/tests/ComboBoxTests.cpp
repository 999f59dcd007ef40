// The drop-down list: its items, choosing by keys and mouse, and its open list.

#include "TestDialogs.h"

#include "ui/controls/ComboBox.h"
#include "ui/input/InputInjector.h"
#include "ui/testing/UiTesting.h"

#include <gtest/gtest.h>

using uitest::RecordingDialog;
using winlite::kModAlt;
namespace input = winlite::input;

namespace {

class ComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override { uitest::RegisterTestDialogs(); }
    winlite::testing::NullDisplay display;
};

TEST_F(ComboBoxTest, TheSortedDropDownListSelectsByIndex)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    std::vector<int> indexes;
    int count = 0;
    int selected = -2;
    CString text;
    uitest::RunSteps(dialog, {[&] {
        CComboBox* list = uitest::DriveList(dialog);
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

TEST_F(ComboBoxTest, TheDropDownListIsChosenWithKeysAndWithTheMouse)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    CString afterDown;
    CString afterOpenAndEnter;
    CString afterEscape;
    CString afterClick;
    bool openAfterAltDown = false;
    uitest::RunSteps(dialog, {
        [&] {
            CComboBox* list = uitest::DriveList(dialog);
            for (const char* drive : {"A:\\", "C:\\", "D:\\"})
                list->AddString(drive);
            list->SetCurSel(0);
            list->SetFocus();
            input::PressKey(VK_DOWN);
        },
        [&] {
            uitest::DriveList(dialog)->GetWindowText(afterDown);
            input::PressKey(VK_DOWN, kModAlt);
        },
        [&] {
            openAfterAltDown = uitest::DriveList(dialog)->GetDroppedState() != FALSE;
            input::PressKey(VK_DOWN);
            input::PressKey(VK_RETURN);
        },
        [&] {
            uitest::DriveList(dialog)->GetWindowText(afterOpenAndEnter);
            input::PressKey(VK_F4);
            input::PressKey(VK_UP);
            input::PressKey(VK_ESCAPE);
        },
        [&] {
            uitest::DriveList(dialog)->GetWindowText(afterEscape);
            input::Click(uitest::DriveList(dialog));
        },
        [&] {
            // The first item of the open list, just below the field.
            const CRect r = uitest::DriveList(dialog)->State().rect;
            input::Click(uitest::DriveList(dialog));
            input::MouseDown(&dialog, POINT{r.left + 4, r.bottom + 4});
            input::MouseUp(&dialog, POINT{r.left + 4, r.bottom + 4});
        },
        [&] { uitest::DriveList(dialog)->GetWindowText(afterClick); },
    });
    EXPECT_STREQ(afterDown, "C:\\");
    EXPECT_TRUE(openAfterAltDown);
    EXPECT_STREQ(afterOpenAndEnter, "D:\\");
    EXPECT_STREQ(afterEscape, "D:\\");
    EXPECT_STREQ(afterClick, "A:\\");
    // Escape in the open list closed the list, not the dialog.
    EXPECT_TRUE(dialog.log.empty());
}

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
            found = list->SelectString(-1, "d");
            notFound = list->SelectString(0, "ZZ");
            selectedAfterNotFound = list->GetCurSel();
        },
    });
    EXPECT_EQ(afterKeys, (std::vector<int>{2, 1, 1}));
    EXPECT_EQ(found, 3);
    EXPECT_EQ(notFound, static_cast<int>(CB_ERR));
    EXPECT_EQ(selectedAfterNotFound, 3);
}

TEST_F(ComboBoxTest, ALongListOpensWithinTheDialogAndScrollsToTheHighlight)
{
    RecordingDialog dialog(uitest::IDD_DIRECTORY);
    CRect list;
    CRect client;
    CString chosen;
    uitest::RunSteps(dialog, {
        [&] {
            CComboBox* combo = uitest::DriveList(dialog);
            for (char drive = 'A'; drive <= 'L'; ++drive)
                combo->AddString((CString(drive) + ":\\").GetString());
            combo->SetCurSel(0);
            combo->SetFocus();
            input::PressKey(VK_F4);
        },
        [&] {
            list = uitest::DriveList(dialog)->PaintBounds();
            dialog.GetClientRect(&client);
            for (int i = 0; i < 11; ++i)
                input::PressKey(VK_DOWN);
            input::PressKey(VK_RETURN);
        },
        [&] { uitest::DriveList(dialog)->GetWindowText(chosen); },
    });
    EXPECT_GE(list.top, client.top);
    EXPECT_LE(list.bottom, client.bottom);
    EXPECT_STREQ(chosen, "L:\\");
}

}  // namespace
