// Work done inside a command handler with a message pump between its steps, as a copy
// stage does: the pump keeps the window painted and lets Cancel through, and a question
// asked from inside the pump runs its own loop before the work goes on.

#include "TestDialogs.h"

#include "base/Shell.h"
#include "ui/input/InputInjector.h"
#include "ui/testing/UiTesting.h"

#include <gtest/gtest.h>

using winlite::testing::UiScript;

namespace {

constexpr UINT IDC_WORK = 1007;

class WorkDialog : public CDialog {
public:
    WorkDialog() : CDialog(uitest::IDD_BUTTONS) {}
    int m_nState = 0;  // 0 working or done, 2 cancelled
    int stepsDone = 0;
    int stepsPlanned = 5;
    std::vector<int> stepsAtEachPump;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        PostMessage(WM_COMMAND, IDC_WORK, 0);
        return TRUE;
    }
    void OnWork()
    {
        for (int step = 0; step < stepsPlanned && m_nState != 2; ++step) {
            MSG msg;
            while (m_nState != 2 && PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessage(&msg);
            }
            stepsAtEachPump.push_back(stepsDone);
            if (m_nState == 2)
                break;
            ++stepsDone;
        }
        OnOK();
    }
    void OnCancel() override
    {
        if (AfxMessageBox("Are you sure you want to cancel?", MB_YESNO | MB_ICONQUESTION) == IDYES) {
            m_nState = 2;
            CDialog::OnCancel();
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(WorkDialog, CDialog)
    ON_COMMAND(IDC_WORK, OnWork)
END_MESSAGE_MAP()

class PumpTest : public uitest::DialogTest {};

TEST_F(PumpTest, WorkWithoutInterruptionRunsToTheEnd)
{
    WorkDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.stepsDone, 5);
    EXPECT_EQ(dialog.m_nState, 0);
}

TEST_F(PumpTest, EscapeBetweenStepsAsksAndYesStopsTheWork)
{
    WorkDialog dialog;
    CString question;
    UiScript script;
    // The script runs whenever a pump or loop finds the queue empty: the first time is the
    // pump before the first step.
    script.Then([] { winlite::input::PressKey(VK_ESCAPE); });
    script.Then([&] {
        question = winlite::testing::MessageBoxText(winlite::testing::ActiveMessageBox());
        winlite::input::PressKey('Y', winlite::kModAlt);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_STREQ(question, "Are you sure you want to cancel?");
    EXPECT_EQ(dialog.m_nState, 2);
    EXPECT_EQ(dialog.stepsDone, 0);
}

TEST_F(PumpTest, NoToTheQuestionLetsTheWorkGoOn)
{
    WorkDialog dialog;
    UiScript script;
    script.Then([] { winlite::input::PressKey(VK_ESCAPE); });
    script.Then([] { winlite::input::PressKey('N', winlite::kModAlt); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nState, 0);
    EXPECT_EQ(dialog.stepsDone, 5);
}

}  // namespace
