#pragma once
// The installer's dialogs in this process, for tests: a temporary drive holds the
// distribution folder with its SETUP.INI and the program, the windowing layer runs on its
// display-less backend with its own message boxes, and each box is recorded as shown. Steps
// of a script run whenever the active window waits for input, so they drive the dialogs
// through the layer's own input, as a user would.

#include "base/CString.h"
#include "dos/testing/TemporaryDrive.h"
#include "ui/testing/UiTesting.h"
#include "ui/testing/WindowImage.h"
#include "ui/windows/WindowShell.h"
#include "ui/windows/Wnd.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace setup_testing {

// A message box as it was asked for, with where the focus was in the window below it.
struct ShownBox {
    CString text;
    CString caption;
    UINT style = 0;
    int focusBefore = 0;                    // the control id that held the focus
    std::pair<int, int> selectionBefore{};  // of the directory entry, when there is one
};

class RecordingShell : public winlite::WindowShell {
public:
    int MessageBox(const CString& text, UINT style) override;
    std::vector<ShownBox> boxes;
};

class SetupTestbed {
public:
    // The distribution folder `folder` (a '/' separated path, "" for the root) of drive
    // `letter` holds the program and, unless `ini` is nothing, SETUP.INI with that content.
    explicit SetupTestbed(std::optional<std::string> ini, char letter = 'C', const std::string& folder = "DISK1");
    ~SetupTestbed();
    SetupTestbed(const SetupTestbed&) = delete;
    SetupTestbed& operator=(const SetupTestbed&) = delete;

    // Replaces the drive map: each letter with a folder beside the temporary drive's root,
    // made when missing ("" is the temporary drive's own root). The first drive becomes
    // current, every drive at its root.
    void MapDrives(const std::vector<std::pair<char, std::string>>& drives);
    // The host folder that holds the temporary drive's root and the folders of MapDrives.
    std::string BaseFolder() const;

    // A step of the script, run when the active window waits for input.
    SetupTestbed& Do(std::function<void()> step);
    // Runs the script while `run` (a modal run) lasts. A script that ends with a window
    // still open fails the test and ends that window.
    void Run(const std::function<void()>& run);

    // Input, as the display would deliver it, to the active window.
    static void Click(int controlId);
    static void Press(UINT virtualKey, UINT modifiers = 0);
    static void Type(const char* text);
    static void CloseBox();
    // Replaces the text of the directory entry as the user would: select all, type.
    static void Enter(const char* text);

    static CWnd* Active();
    static CWnd* Control(int controlId);
    static CString TextOf(int controlId);
    static int FocusId();
    static std::pair<int, int> Selection(int editId);
    // The items of the active window's drive list and the selected index.
    static std::vector<CString> ListItems(int listId);
    static int ListSelection(int listId);
    // The buttons of the active message box, by their text.
    static std::vector<CString> BoxButtons();

    RecordingShell shell;
    winlite::testing::TemporaryDrive drive;

private:
    void OnPoll();

    winlite::testing::NullDisplay m_display;
    std::deque<std::function<void()>> m_steps;
    int m_pollToken = 0;
    bool m_running = false;
    int m_idleWithoutSteps = 0;
};

// Where tests save the images they make: the build's test-output folder.
std::string TestOutputPath(const std::string& fileName);
using winlite::testing::SaveWindowImage;
// Saves the window as `name`.png in the test output and compares it with the reference
// picture of that name: nothing when they are the same, else what differs.
std::string CompareWithReference(CWnd* window, const std::string& name);

}  // namespace setup_testing
