#pragma once
// A user for tests of the installation run: whenever the installer waits, it answers the
// window in front as a script says (the main dialog, the directory dialog, message boxes,
// the rollback's questions) and notes what each message box and question said.

#include "SetupShellTestbed.h"

#include "base/CString.h"
#include "ui/windows/WinTypes.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace setup_run_testing {

// How the user answers a file question.
enum class Reply { yes, no, yesToAll, escape, closeBox };

// What the user picks in the directory dialog.
struct Target {
    char drive;             // the drive list's item
    std::string directory;  // the entry, in the dialog's 8-bit text
};

class RunScript {
public:
    explicit RunScript(setup_testing::SetupTestbed& bed);
    ~RunScript();
    RunScript(const RunScript&) = delete;
    RunScript& operator=(const RunScript&) = delete;

    // Presses Setup `runs` times, one run after the other, then Exit.
    void RunMainDialog(int runs = 1);
    // Answers whatever `run` opens until it returns.
    void Run(const std::function<void()>& run);

    // One per directory dialog, in order; nothing (or none left) presses Cancel.
    std::deque<std::optional<Target>> targets;
    // The answers to Yes/No message boxes, IDYES or IDNO; OK boxes take OK.
    std::deque<int> boxAnswers;
    // The answers to the file questions.
    std::deque<Reply> replies;
    // When set, Escape is pressed in the copy dialog once its progress shows this text, so
    // that the copy is cancelled after that file.
    std::string cancelAfter;
    // When set, each window is saved as a PNG in the test output the first time it waits,
    // named after this prefix, its number and its kind.
    std::string shotPrefix;

    // What the user saw, in order: "box: TEXT" and "question: TEXT".
    std::vector<std::string> seen;
    // The screen rectangles of the main dialog and of the last question.
    CRect mainRect;
    CRect questionRect;

private:
    void OnPoll();
    void AnswerMainDialog(CWnd* dialog);
    void AnswerDirectoryDialog();
    void AnswerCopyDialog();
    void AnswerMessageBox(CWnd* box);
    void AnswerQuestion(CWnd* dialog);
    void SaveShot(CWnd* window, const char* kind);

    setup_testing::SetupTestbed& m_bed;
    int m_pollToken = 0;
    bool m_running = false;
    int m_runsLeft = 0;
    int m_actions = 0;
    int m_shots = 0;
    std::uint64_t m_lastShotSerial = 0;
};

// The text of message `id`, formatted with the arguments given.
std::string Message(UINT id);
std::string Message(UINT id, const char* argument);
std::string MessageWithLetter(UINT id, char letter);

// The entries of the log for a message box and a question.
std::string Box(const std::string& text);
std::string Question(const std::string& file);

}  // namespace setup_run_testing
