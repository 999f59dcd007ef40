/*
 * Sets up the process-wide services for one test and feeds its script to the dialog under test.
 * The constructor installs the word file, clock, random seed, resources, help recorder and tick
 * counter, and the destructor takes back the hooks that point to this object. During Run, the
 * desktop's poll handler calls OnPoll, which executes at most one queued step per idle poll.
 * Because these services are shared by the process, only one testbed may be alive at a time.
 */
#include "GameTestbed.h"

#include "GameApp.h"
#include "base/Random.h"
#include "base/Time.h"
#include "dos/Module.h"
#include "res/Dialogs.h"
#include "res/GameStrings.h"
#include "res/Images.h"
#include "ui/windows/Desktop.h"
#include "ui/dialogs/Dialog.h"
#include "ui/input/InputInjector.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/WinApp.h"
#include "ui/testing/NullBackend.h"
#include "ui/testing/WindowImage.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace game_testing {

using winlite::Desktop;

int RecordingShell::MessageBox(const CString& text, UINT style)
{
    // Recorded before the base class answers, so the labels are those behind the open box.
    boxes.push_back({text, style, GameTestbed::Labels()});
    return ScriptedShell::MessageBox(text, style);
}

GameTestbed::GameTestbed(const std::string& words, unsigned seed)
{
    drive.WriteFile("dialwd.dat", words);
    // Places the program on the temporary drive, beside the word file written above.
    winlite::dos::SetModuleHostPathForTesting(drive.HostPath("dialwd"));
    winlite::SetTimeSourceForTesting([this] { return now; });
    winlite::crt::srand(seed);

    Desktop::Instance().SetBackend(std::make_unique<winlite::NullBackend>());
    winlite::Keyboard().Reset();
    const winlite::ProgramResources resources = GameResources();
    winlite::RegisterStringTable(resources.strings);
    winlite::RegisterResources(resources.binaries);
    winlite::RegisterDialogTemplates(resources.dialogs);
    shell.SetApplicationTitle("Dialword 2");
    theApp.m_pszHelpFilePath = "C:\\DIALWD.HLP";

    winlite::SetHelpHandler([this](HWND, const char* helpFile, UINT command, DWORD) {
        helpCalls.push_back({CString(helpFile), command});
        return TRUE;
    });
    // Counts every WM_TIMER message that passes through the desktop; WaitTicks and the check for
    // an abandoned dialog both depend on this count.
    Desktop::Instance().SetMessageSpy([this](HWND, UINT message, WPARAM, LPARAM) {
        if (message == WM_TIMER)
            ++m_ticks;
    });
    m_pollToken = Desktop::Instance().AddPollHandler([this] { OnPoll(); });
}

GameTestbed::~GameTestbed()
{
    // The desktop outlives this object and the hooks capture `this`, so they must be gone before
    // the members are destroyed.
    Desktop::Instance().RemovePollHandler(m_pollToken);
    Desktop::Instance().SetMessageSpy({});
    winlite::SetHelpHandler({});
    winlite::SetTimeSourceForTesting({});
    winlite::dos::SetModuleHostPathForTesting("");
}

void GameTestbed::Until(Step step)
{
    m_steps.push_back(std::move(step));
}

void GameTestbed::Do(std::function<void()> action)
{
    m_steps.push_back([action = std::move(action)] {
        action();
        return true;
    });
}

void GameTestbed::WaitTicks(int count)
{
    // Held by shared_ptr because a std::function may be copied, and all copies must see one
    // target. -1 means not yet set: first asked at tick 5 with a count of 1, the step fixes 6 and
    // is done once that tick has come.
    auto target = std::make_shared<int>(-1);
    Until(Step([this, count, target] {
        if (*target < 0)
            *target = m_ticks + count;
        return m_ticks >= *target;
    }));
}

void GameTestbed::Run(const std::function<void()>& run)
{
    m_running = true;
    run();
    m_running = false;
    EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " steps did not run: the dialog closed early";
    // Drops steps left by a dialog that closed early, so a further Run does not begin with them.
    m_steps.clear();
}

void GameTestbed::OnPoll()
{
    // Steps wait until earlier input has been worked off and a window is there to receive the
    // next.
    if (!m_running || !Desktop::Instance().IsIdle() || !Active())
        return;
    if (!m_steps.empty()) {
        m_ticksWhenScriptEnded = -1;
        // The step is removed only when it answers true; otherwise it stays at the front and is
        // asked again at the next poll.
        if (m_steps.front()())
            m_steps.pop_front();
        return;
    }
    // A dialog that is ending still waits once; one that goes on ticking was left open.
    if (m_ticksWhenScriptEnded < 0)
        m_ticksWhenScriptEnded = m_ticks;
    // If the script ended at tick 7, ticks 8 and 9 are tolerated and tick 10 fails the test.
    if (m_ticks > m_ticksWhenScriptEnded + 2) {
        ADD_FAILURE() << "the script ended with a dialog still open";
        // Cleared before the dialog is ended, so later polls return at once and the failure is
        // reported only once.
        m_running = false;
        if (auto* dialog = dynamic_cast<CDialog*>(Active()))
            dialog->EndDialog(IDABORT);
    }
}

CWnd* GameTestbed::Active()
{
    return Desktop::Instance().ActiveWindow();
}

CWnd* GameTestbed::Control(int controlId)
{
    CWnd* window = Active();
    return window ? window->GetDlgItem(controlId) : nullptr;
}

CString GameTestbed::TextOf(int controlId)
{
    // Stays empty when the control does not exist, so an expected "" does not prove that the
    // control is there.
    CString text;
    if (CWnd* control = Control(controlId))
        control->GetWindowText(text);
    return text;
}

std::vector<CString> GameTestbed::Labels()
{
    std::vector<CString> labels;
    for (int i = 0; i < kKeyCount; ++i)
        labels.push_back(TextOf(IDC_FIRST_LABEL + i));
    return labels;
}

void GameTestbed::Click(int controlId)
{
    CWnd* control = Control(controlId);
    // Leaves only Click when it fails; the calling step carries on.
    ASSERT_NE(control, nullptr) << "no control " << controlId;
    winlite::input::Click(control);
}

void GameTestbed::Press(UINT virtualKey, bool alt)
{
    winlite::input::PressKey(virtualKey, alt ? winlite::kModAlt : 0);
}

void GameTestbed::CloseBox()
{
    winlite::input::CloseBox(Active());
}

std::string TestOutputPath(const std::string& fileName)
{
    std::filesystem::create_directories(GAME_TEST_OUTPUT_DIR);
    return std::string(GAME_TEST_OUTPUT_DIR) + "/" + fileName;
}

std::string CompareWithReference(CWnd* window, const std::string& name)
{
    return winlite::testing::CompareWindowWithReference(window, TestOutputPath(name + ".png"),
                                                        std::string(GAME_REFERENCE_DIR) + "/" + name + ".png");
}

}  // namespace game_testing
