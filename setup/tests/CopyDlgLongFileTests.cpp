// One long file: while it is copied the windows keep being painted and automation keeps being
// served, the wait cursor shows and the progress text stays; input waits for the pump between
// files, so a cancel acts between files as ever.

#include "CopyDlgTestbed.h"

#include "SzddEncoder.h"
#include "lz/LzTesting.h"
#include "lz/testing/ByteStrings.h"
#include "res/Dialogs.h"
#include "ui/input/InputInjector.h"
#include "ui/testing/NullBackend.h"
#include "ui/windows/Desktop.h"

#include <random>
#include <string>
#include <vector>

namespace {

using copy_testing::CopyStageTest;
using winlite::CursorShape;
using winlite::dos::FileOperation;

// Shares one fixture between a slow and an instant copy of the same two files. The hook set in the
// constructor moves the backend's clock on at each read of BIG.DA_, so a test decides whether time
// passes by keeping or replacing that hook.
class CopyLongFile : public CopyStageTest {
protected:
    CopyLongFile()
    {
        // The fixed seed gives the same bytes on each run. Random bytes hardly compress, so
        // BIG.DA_ stays about as long as its original and needs many reads.
        std::mt19937 random(11);
        m_original.resize(3 << 20);  // some dozen blocks of the library
        for (auto& byte : m_original)
            byte = static_cast<char>(random());
        winlite::lz::testing::StringSink compressed;
        // The recorded 'T' takes the place of the underscore in BIG.DA_, so the file expands to
        // BIG.DAT.
        mkdist::CompressSzdd({reinterpret_cast<const std::uint8_t*>(m_original.data()), m_original.size()}, 'T', compressed);
        WriteSource("BIG.DA_", compressed.bytes);
        WriteSource("SMALL.TXT", "small");
        WriteIni("Files=2\r\nFile1=BIG.DA_\r\nFile2=SMALL.TXT\r\n");
        // Each block read of the long file takes 30 ms of the display's clock.
        onFileOperation = [this](FileOperation operation, const std::string& path) {
            if (operation == FileOperation::read && path == drive.HostPath("DISK1/BIG.DA_"))
                Backend().AdvanceClock(30);
            return 0;
        };
    }

    static winlite::NullBackend& Backend() { return static_cast<winlite::NullBackend&>(winlite::Desktop::Instance().Backend()); }
    static CWnd* Dialog() { return winlite::Desktop::Instance().ActiveWindow(); }
    // Source and destination are both open only while a file is being copied, hence two handles.
    static bool DuringAFile() { return winlite::lz::OpenHandleCountForTesting() == 2; }

    std::string m_original;
};

TEST_F(CopyLongFile, TheWindowIsServedDuringTheFileAndACancelWaitsForItsEnd)
{
    struct Served {
        CString progress;
        CursorShape cursor;
        bool paintedSinceLast;
    };
    std::vector<Served> served;
    bool clicked = false;
    const int token = winlite::Desktop::Instance().AddPollHandler([&] {
        // Turns of the pump outside a copy are not recorded, so `served` holds only what happened
        // inside a file.
        if (!DuringAFile())
            return;
        CString progress;
        Dialog()->GetDlgItemText(IDC_PROGRESS, progress);
        // An empty invalid rectangle means that the dialog was painted since the Invalidate below
        // ran on the previous turn. The first entry has no such turn before it, so the check
        // further down starts at index 1.
        served.push_back({progress, Backend().Cursor(), Dialog()->State().invalid.IsRectEmpty()});
        Dialog()->Invalidate();
        if (!clicked) {
            clicked = true;
            winlite::input::Click(Dialog()->GetDlgItem(IDCANCEL));
        }
    });
    // Both start at values that the checks refuse (99 handles, the wait cursor), so the test fails
    // if no box is ever shown.
    std::size_t handlesAtQuestion = 99;
    CursorShape cursorAtQuestion = CursorShape::Wait;
    shell.whenShown = [&] {
        handlesAtQuestion = winlite::lz::OpenHandleCountForTesting();
        cursorAtQuestion = Backend().Cursor();
    };
    shell.QueueAnswer(IDYES);

    EXPECT_EQ(Run(), 2);
    winlite::Desktop::Instance().RemovePollHandler(token);

    ASSERT_GE(served.size(), 5u) << "automation is served while the one file is copied";
    for (const Served& each : served) {
        EXPECT_STREQ(each.progress, "Copying file 1 of 2...");
        EXPECT_EQ(each.cursor, CursorShape::Wait);
    }
    for (std::size_t i = 1; i < served.size(); ++i)
        EXPECT_TRUE(served[i].paintedSinceLast) << "the dialog is painted during the file, turn " << i;

    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Are you sure you want to cancel?"});
    EXPECT_EQ(handlesAtQuestion, 0u) << "the click waited for the pump between files";
    EXPECT_EQ(cursorAtQuestion, CursorShape::Arrow);
    EXPECT_EQ(created.GetSize(), 1) << "no second file is started";
    EXPECT_EQ(drive.ReadFile("APP/BIG.DAT"), m_original) << "the long file completes";
    EXPECT_EQ(Backend().Cursor(), CursorShape::Arrow);
}

TEST_F(CopyLongFile, AFileThatTakesNoTimeIsNotInterrupted)
{
    // Replaces the constructor's hook, so reads no longer advance the clock.
    onFileOperation = {};  // the clock stands still
    int turns = 0;
    // DuringAFile() adds 1 or 0, so `turns` counts the turns inside a file: at most one for each
    // of the two.
    const int token = winlite::Desktop::Instance().AddPollHandler([&] { turns += DuringAFile(); });
    EXPECT_EQ(Run(), 0);
    winlite::Desktop::Instance().RemovePollHandler(token);
    EXPECT_LE(turns, 2) << "the windows are served at most once per file when no time passes";
    EXPECT_EQ(drive.ReadFile("APP/BIG.DAT"), m_original);
}

}  // namespace
