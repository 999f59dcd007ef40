/*
 * Runs the installer's dialogs inside the test process and works them with a queue of steps. The
 * constructor lays out the drive, installs the shell and resources and registers a poll handler;
 * Do queues steps and Run makes the modal call. While that call lasts, the desktop's polls reach
 * OnPoll, which takes one step whenever the active window is idle. The static helpers look up the
 * active window at each call, so the same helper reaches a dialog or the box above it depending on
 * when its step runs.
 */
#include "SetupShellTestbed.h"

#include "SetupApp.h"
#include "dos/Directories.h"
#include "dos/Module.h"
#include "ui/controls/Edit.h"
#include "ui/dialogs/Dialog.h"
#include "ui/input/InputInjector.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/Desktop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

namespace setup_testing {

using winlite::Desktop;

namespace {

constexpr int kDirectoryEntry = 1001;

std::string FolderOf(const winlite::testing::TemporaryDrive& drive)
{
    return std::filesystem::path(drive.Root()).parent_path().string();
}

}  // namespace

// Focus and selection are read before the base call, since the box becomes the active window once
// it is up. The record is stored first too, so a step that runs while the box is open finds it in
// boxes.back().
int RecordingShell::MessageBox(const CString& text, UINT style)
{
    ShownBox box{text, ApplicationTitle(), style, SetupTestbed::FocusId(), SetupTestbed::Selection(kDirectoryEntry)};
    boxes.push_back(box);
    return WindowShell::MessageBox(text, style);
}

SetupTestbed::SetupTestbed(std::optional<std::string> ini, char letter, const std::string& folder) : drive(letter)
{
    // "DISK1" gives "DISK1/SETUP.INI"; an empty folder gives plain "SETUP.INI" in the drive's
    // root.
    const std::string prefix = folder.empty() ? "" : folder + "/";
    if (!folder.empty())
        drive.MakeFolder(folder);
    if (ini)
        drive.WriteFile(prefix + "SETUP.INI", *ini);
    // The program is an empty file: its path is what counts, as the setup directory is derived
    // from the module path set next.
    drive.WriteFile(prefix + "SETUP", "");
    winlite::dos::SetModuleHostPathForTesting(drive.HostPath(prefix + "SETUP"));

    winlite::InstallShell(&shell);
    winlite::Keyboard().Reset();
    const winlite::ProgramResources resources = SetupResources();
    winlite::RegisterStringTable(resources.strings);
    winlite::RegisterResources(resources.binaries);
    winlite::RegisterDialogTemplates(resources.dialogs);
    // theApp outlives each testbed, so a name set by an earlier test is dropped here.
    theApp.m_pszAppName = nullptr;
    // The handler holds this, so it must be removed before the testbed goes; the deleted copy
    // operations keep that pointer unique.
    m_pollToken = Desktop::Instance().AddPollHandler([this] { OnPoll(); });
}

SetupTestbed::~SetupTestbed()
{
    Desktop::Instance().RemovePollHandler(m_pollToken);
    winlite::InstallShell(nullptr);
    winlite::dos::SetModuleHostPathForTesting("");
}

void SetupTestbed::MapDrives(const std::vector<std::pair<char, std::string>>& drives)
{
    std::string map;
    for (const auto& [letter, folder] : drives) {
        // {'C', ""} and {'D', "d"} give the lines "C=<root>" and "D=<base>/d", where the base is
        // the parent of the root.
        const std::string host = folder.empty() ? drive.Root() : FolderOf(drive) + "/" + folder;
        std::filesystem::create_directories(host);
        map += std::string(1, letter) + "=" + host + "\n";
    }
    drive.WriteDriveMap(map);
    winlite::dos::ResetDosStateForTesting(drives.empty() ? 'C' : drives.front().first);
}

std::string SetupTestbed::BaseFolder() const { return FolderOf(drive); }

SetupTestbed& SetupTestbed::Do(std::function<void()> step)
{
    m_steps.push_back(std::move(step));
    return *this;
}

void SetupTestbed::Run(const std::function<void()>& run)
{
    m_running = true;
    run();
    m_running = false;
    // Steps still queued mean that the modal call returned before the script was through. They are
    // dropped after the report so that they can't leak into a following Run.
    EXPECT_TRUE(m_steps.empty()) << m_steps.size() << " steps did not run: the window closed early";
    m_steps.clear();
}

void SetupTestbed::OnPoll()
{
    if (!m_running || !Desktop::Instance().IsIdle() || !Active())
        return;
    if (!m_steps.empty()) {
        m_idleWithoutSteps = 0;
        // The step leaves the queue before it is called, because it may open a modal window whose
        // own loop polls again and enters OnPoll anew. Left at the front, it would run a second
        // time there.
        auto step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
        return;
    }
    // A window that is ending still waits once; one that waits again was left open.
    if (++m_idleWithoutSteps > 2) {
        // Idle polls 1 and 2 without a step pass; the third lands here. Clearing m_running makes
        // later polls return at the top, so the failure is reported once.
        ADD_FAILURE() << "the script ended with a window still open";
        m_running = false;
        if (auto* dialog = dynamic_cast<CDialog*>(Active()))
            dialog->EndDialog(IDABORT);
    }
}

CWnd* SetupTestbed::Active() { return Desktop::Instance().ActiveWindow(); }

CWnd* SetupTestbed::Control(int controlId)
{
    CWnd* window = Active();
    return window ? window->GetDlgItem(controlId) : nullptr;
}

CString SetupTestbed::TextOf(int controlId)
{
    CString text;
    if (CWnd* control = Control(controlId))
        control->GetWindowText(text);
    return text;
}

int SetupTestbed::FocusId()
{
    CWnd* focus = CWnd::GetFocus();
    return focus ? focus->GetDlgCtrlID() : 0;
}

std::pair<int, int> SetupTestbed::Selection(int editId)
{
    auto* edit = dynamic_cast<CEdit*>(Control(editId));
    // Stays at -1, -1 when the control is missing or is no edit, which no caret position such as
    // 0, 0 can be mistaken for.
    std::pair<int, int> selection{-1, -1};
    if (edit)
        edit->GetSel(selection.first, selection.second);
    return selection;
}

std::vector<CString> SetupTestbed::ListItems(int listId)
{
    std::vector<CString> items;
    CWnd* list = Control(listId);
    if (!list)
        return items;
    const int count = static_cast<int>(list->SendMessage(CB_GETCOUNT));
    for (int i = 0; i < count; ++i) {
        char text[64] = {};
        list->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        items.emplace_back(text);
    }
    return items;
}

int SetupTestbed::ListSelection(int listId)
{
    CWnd* list = Control(listId);
    // -2 means that there is no such control; -1 is the list's own answer when nothing is
    // selected.
    return list ? static_cast<int>(list->SendMessage(CB_GETCURSEL)) : -2;
}

std::vector<CString> SetupTestbed::BoxButtons()
{
    std::vector<CString> buttons;
    CWnd* box = winlite::testing::ActiveMessageBox();
    if (!box)
        return buttons;
    for (CWnd* child : box->State().children) {
        const std::string_view kind = child->AutomationClass();
        // The default button reports a class of its own, so both names are needed to get the full
        // row.
        if (kind == "button" || kind == "defbutton")
            buttons.push_back(child->State().text);
    }
    return buttons;
}

void SetupTestbed::Click(int controlId)
{
    CWnd* control = Control(controlId);
    // The assertion returns from this helper only; the step that called it goes on.
    ASSERT_NE(control, nullptr) << "no control " << controlId;
    winlite::input::Click(control);
}

void SetupTestbed::Press(UINT virtualKey, UINT modifiers) { winlite::input::PressKey(virtualKey, modifiers); }

void SetupTestbed::Type(const char* text) { winlite::input::TypeText(text); }

void SetupTestbed::CloseBox() { winlite::input::CloseBox(Active()); }

void SetupTestbed::Enter(const char* text)
{
    CWnd* edit = Control(kDirectoryEntry);
    ASSERT_NE(edit, nullptr);
    edit->SetFocus();
    // The old text is cleared directly, while the new text passes through the input layer as
    // keystrokes to the focused entry.
    edit->SetWindowText("");
    winlite::input::TypeText(text);
}

std::string TestOutputPath(const std::string& fileName)
{
    std::filesystem::create_directories(SETUP_TEST_OUTPUT_DIR);
    return std::string(SETUP_TEST_OUTPUT_DIR) + "/" + fileName;
}

std::string CompareWithReference(CWnd* window, const std::string& name)
{
    return winlite::testing::CompareWindowWithReference(window, TestOutputPath(name + ".png"),
                                                        std::string(SETUP_REFERENCE_DIR) + "/" + name + ".png");
}

}  // namespace setup_testing
