#pragma once
// A program folder, a clock and a display for tests of the game's dialogs in this process:
// a temporary drive holds the word file and the program, the windowing layer runs on its
// display-less backend, message boxes are answered from a script and every request for
// help is recorded. Steps of a script run whenever the dialog waits for input, so they
// drive it through the layer's own input, as a player would.

#include "base/CString.h"
#include "base/testing/ScriptedShell.h"
#include "dos/testing/TemporaryDrive.h"
#include "ui/testing/WindowImage.h"
#include "ui/windows/Wnd.h"

#include <ctime>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace game_testing {

// A message box as the player saw it, with the texts of the ten letter labels behind it.
struct ShownBox {
    CString text;
    UINT style;
    std::vector<CString> labels;
};

class RecordingShell : public winlite::testing::ScriptedShell {
public:
    int MessageBox(const CString& text, UINT style) override;
    std::vector<ShownBox> boxes;
};

struct HelpCall {
    CString helpFile;
    UINT command;
};

class GameTestbed {
public:
    // `words` is the content of the word file; the generator is seeded with `seed`.
    explicit GameTestbed(const std::string& words, unsigned seed = 1);
    ~GameTestbed();

    // A step runs once the program waits for input; it answers true when it is done, false
    // to be asked again at the next wait (to wait for a clock tick, for instance).
    using Step = std::function<bool()>;
    void Until(Step step);
    void Do(std::function<void()> action);
    // Runs the script while `run` (a modal run) lasts. A script that ends with the dialog
    // still open fails the test and closes the dialog.
    void Run(const std::function<void()>& run);

    // Input, as the display would deliver it, to the active window.
    static void Click(int controlId);
    static void Press(UINT virtualKey, bool alt = false);
    static void CloseBox();
    // Waits until `count` more clock ticks have reached the dialog.
    void WaitTicks(int count);

    // The fake clock of CTime.
    std::time_t now = 1'000'000'000;

    RecordingShell shell;
    std::vector<HelpCall> helpCalls;
    winlite::testing::TemporaryDrive drive;

    static CWnd* Active();
    static CString TextOf(int controlId);
    static CWnd* Control(int controlId);
    static std::vector<CString> Labels();

private:
    void OnPoll();

    std::deque<Step> m_steps;
    int m_pollToken = 0;
    int m_ticks = 0;
    int m_ticksWhenScriptEnded = -1;
    bool m_running = false;
};

// Where tests save the images they make: the build's test-output folder.
std::string TestOutputPath(const std::string& fileName);
using winlite::testing::SaveWindowImage;
// Saves the window as `name`.png in the test-output folder and compares it with the
// reference image of that name in game/tests/reference: nothing when they are the same.
std::string CompareWithReference(CWnd* window, const std::string& name);

}  // namespace game_testing
