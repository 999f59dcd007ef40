// Dialog data exchange: members to controls and back, and a check that fails.

#include "TestDialogs.h"

#include "ui/controls/ComboBox.h"
#include "ui/controls/Edit.h"
#include "ui/input/InputInjector.h"
#include "ui/testing/UiTesting.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

using winlite::testing::UiScript;
namespace input = winlite::input;

namespace {

// Adds nothing to the shared dialog fixture; the name just groups these tests. They drive a modal
// dialog through a UiScript and compare members with controls after data has moved in either
// direction.
class DataExchangeTest : public uitest::DialogTest {};

// The directory dialog's data: a directory of at most 256 characters and the chosen drive.
class DirectoryDialog : public CDialog {
public:
    DirectoryDialog() : CDialog(uitest::IDD_DIRECTORY) {}
    CString m_strDirectory;
    CString m_strDrive;
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, uitest::IDC_DIR, m_strDirectory);
        DDV_MaxChars(pDX, m_strDirectory, 256);
        DDX_CBString(pDX, uitest::IDC_LIST, m_strDrive);
    }
};

// A number in the directory edit, to see the exchange of numbers.
class NumberDialog : public CDialog {
public:
    NumberDialog() : CDialog(uitest::IDD_DIRECTORY) {}
    int m_nValue = 0;
    // The int member selects the DDX_Text overload that converts between a number and its text.
    // There is no range check, so odd text ends as some number and not as a refusal.
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, uitest::IDC_DIR, m_nValue); }
};

TEST_F(DataExchangeTest, ANumberIsShownInDecimalAndReadByTheLayersAtoi)
{
    struct Row {
        const char* text;
        int value;
    };
    // Read as the installer reads its counts: spaces and tabs skipped, a sign, digits up to the
    // first other character, the low 16 bits kept.
    const Row rows[] = {{"42", 42}, {" \t-7x", -7}, {"", 0}, {"abc", 0}, {"\n5", 0}, {"65537", 1}, {"32768", -32768}};
    NumberDialog dialog;
    // Set before DoModal, because opening the dialog copies the member into the edit.
    dialog.m_nValue = -123;
    CString shown;
    std::vector<int> values;
    UiScript script;
    script.Then([&] {
        uitest::DirectoryEdit(dialog)->GetWindowText(shown);
        for (const Row& row : rows) {
            uitest::DirectoryEdit(dialog)->SetWindowText(row.text);
            // TRUE moves data from control to member. One dialog serves all rows, so the empty
            // text has to overwrite the -7 left by the row before it.
            dialog.UpdateData(TRUE);
            values.push_back(dialog.m_nValue);
        }
        // Ends with IDCANCEL, as the values have been collected and no closing exchange is needed.
        dialog.EndDialog(IDCANCEL);
    });
    dialog.DoModal();
    EXPECT_STREQ(shown, "-123");
    // Must stop the test on a mismatch, since the loop below uses one index for both lists.
    ASSERT_EQ(values.size(), std::size(rows));
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(values[i], rows[i].value) << "text \"" << rows[i].text << '"';
}

TEST_F(DataExchangeTest, DdvMaxCharsRefusesTextLongerThanTheLimit)
{
    for (const int length : {256, 257}) {
        SCOPED_TRACE(length);
        DirectoryDialog dialog;
        CString boxText;
        bool stillOpen = false;
        int focusId = 0;
        int selStart = -1;
        int selEnd = -1;
        UiScript script;
        // A drive is selected first so that the exchange has something to read into m_strDrive.
        // Enter on the focused OK button then starts the exchange.
        script.Then([&] {
            uitest::DriveList(dialog)->AddString("C:\\");
            uitest::DriveList(dialog)->SetCurSel(0);
            uitest::DirectoryEdit(dialog)->SetWindowText(std::string(static_cast<std::size_t>(length), 'A').c_str());
            dialog.GetDlgItem(IDOK)->SetFocus();
            input::PressKey(VK_RETURN);
        });
        // At 256 the dialog closes by itself, so the steps that answer the box and end the dialog
        // are queued for 257 alone.
        if (length > 256) {
            script.Then([&] {
                boxText = winlite::testing::MessageBoxText(winlite::testing::ActiveMessageBox());
                input::PressKey(VK_RETURN);
            });
            script.Then([&] {
                // The box is gone by now, and the dialog must have survived it, with the edit
                // focused and its text selected from 0 to 257.
                stillOpen = dialog.m_hWnd != nullptr;
                focusId = CWnd::GetFocus()->GetDlgCtrlID();
                uitest::DirectoryEdit(dialog)->GetSel(selStart, selEnd);
                dialog.EndDialog(IDCANCEL);
            });
        }
        const int result = dialog.DoModal();
        if (length > 256) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_STREQ(boxText, "Please enter no more than 256 characters.");
            EXPECT_TRUE(stillOpen);
            EXPECT_EQ(focusId, uitest::IDC_DIR);
            EXPECT_EQ(selStart, 0);
            EXPECT_EQ(selEnd, 257);
        } else {
            // IDOK shows that the check passed, and both members must then hold what the controls
            // held.
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(dialog.m_strDirectory.GetLength(), 256);
            EXPECT_STREQ(dialog.m_strDrive, "C:\\");
        }
    }
}

}  // namespace
