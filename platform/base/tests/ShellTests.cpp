/*
 * Checks message boxes, the wait cursor and process exit through the calls a program makes. The
 * tests with a ScriptedShell read back what it logged; it is installed for the scope of the test,
 * so the free functions land in it. The last two tests use the default shell instead.
 */
#include "base/Shell.h"

#include "base/StringTable.h"
#include "base/testing/ScriptedShell.h"

#include <gtest/gtest.h>

namespace {

using winlite::testing::ProcessExit;
using winlite::testing::ScriptedShell;
using Kind = winlite::testing::ShellCall::Kind;

TEST(Shell, MessageBoxesWithoutIconGetTheExclamationIcon)
{
    ScriptedShell shell;
    struct Case {
        UINT given;
        UINT shown;
    } const cases[] = {
        {MB_OK, MB_OK | MB_ICONEXCLAMATION},
        {MB_OKCANCEL, MB_OKCANCEL | MB_ICONEXCLAMATION},
        {MB_YESNO, MB_YESNO | MB_ICONEXCLAMATION},
        {MB_YESNOCANCEL, MB_YESNOCANCEL | MB_ICONEXCLAMATION},
        {MB_ICONQUESTION | MB_YESNO, 0x24},
        {MB_ICONINFORMATION, 0x40},
        {MB_RETRYCANCEL, MB_RETRYCANCEL},
    };
    // The icon is added only to the first four rows: a style that has one keeps it (0x20 | 0x04 =
    // 0x24), and Retry/Cancel stays bare.
    for (const auto& c : cases)
        AfxMessageBox("text", c.given);
    const auto boxes = shell.MessageBoxes();
    // Stops the test on a wrong count, since the loop below indexes both lists in step.
    ASSERT_EQ(boxes.size(), std::size(cases));
    for (std::size_t i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(boxes[i].value, cases[i].shown) << "case " << i;
}

TEST(Shell, ScriptedAnswersThenDefaults)
{
    static const StringResource table[] = {{7001, "Save them?"}};
    winlite::RegisterStringTable(table);
    ScriptedShell shell;
    // One answer for several boxes: the first takes IDYES, and the second falls back to the
    // default IDNO.
    shell.QueueAnswer(IDYES);
    EXPECT_EQ(AfxMessageBox(7001, MB_ICONQUESTION | MB_YESNO), IDYES);
    EXPECT_EQ(AfxMessageBox(7001, MB_ICONQUESTION | MB_YESNO), IDNO);
    EXPECT_EQ(AfxMessageBox("done"), IDOK);
    const auto boxes = shell.MessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Save them?");
    EXPECT_EQ(boxes[0].value, 0x24u);
    EXPECT_EQ(boxes[2].text, "done");
}

TEST(Shell, WaitCursorCallsAreRecordedInOrder)
{
    ScriptedShell shell;
    {
        // The object begins the wait when made and ends it when destroyed, so the inner block
        // decides where the end call falls in the log.
        CWaitCursor wait;
        EXPECT_EQ(shell.WaitCursorDepth(), 1);
        AfxMessageBox("inside");
    }
    CCmdTarget target;
    target.BeginWaitCursor();
    target.EndWaitCursor();
    EXPECT_EQ(shell.WaitCursorDepth(), 0);
    // The begins are a running total that end calls don't lower: one from the CWaitCursor, one
    // from the target.
    EXPECT_EQ(shell.WaitCursorBegins(), 2);
    std::vector<Kind> kinds;
    for (const auto& call : shell.Calls())
        kinds.push_back(call.kind);
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::beginWaitCursor, Kind::messageBox, Kind::endWaitCursor, Kind::beginWaitCursor, Kind::endWaitCursor}));
}

TEST(Shell, ExitProcessReachesTheScriptedShellAsAnException)
{
    ScriptedShell shell;
    try {
        ExitProcess(3);
        // Reached only if the call comes back, which would break its contract.
        FAIL() << "ExitProcess returned";
    } catch (const ProcessExit& exit) {
        EXPECT_EQ(exit.code, 3u);
    }
    // The shell logs the call before it throws, so the entry is there after the catch.
    EXPECT_EQ(shell.Calls().back().kind, Kind::exitProcess);
}

TEST(Shell, DefaultShellAnswersOkAndNoAndTakesTheTitleFromTheTable)
{
    static const StringResource table[] = {{winlite::kApplicationTitleId, "Dialword 2"}};
    winlite::RegisterStringTable(table);
    // Selects the default shell outright, whatever was installed before.
    winlite::InstallShell(nullptr);
    EXPECT_EQ(AfxMessageBox("printed to stderr"), IDOK);
    EXPECT_EQ(AfxMessageBox("printed to stderr", MB_YESNO), IDNO);
    EXPECT_EQ(winlite::CurrentShell().ApplicationTitle(), "Dialword 2");
}

TEST(Shell, DefaultShellExitsWithTheCode)
{
    // The default shell really ends the process, so the call runs in a child process whose exit
    // code is checked.
    EXPECT_EXIT(ExitProcess(1), testing::ExitedWithCode(1), "");
}

}  // namespace
