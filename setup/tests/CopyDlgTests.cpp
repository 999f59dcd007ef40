/*
 * Checks the copy stage from the outside: each test writes a [Files] section and its sources,
 * calls Run, and compares the returned state, the messages, the `created` list and the files on
 * the drive. State 0 stands for a finished copy, 1 for an error that was reported and 2 for a
 * confirmed cancel. Faults and cancels are brought in through onFileOperation, which runs inside
 * the copying itself. Compressed supplies whole, cut or otherwise altered SZDD sources.
 */
#include "CopyDlgTestbed.h"

#include "lz/LzTesting.h"
#include "lz/testing/ByteStrings.h"
#include "res/Dialogs.h"
#include "ui/input/InputInjector.h"
#include "ui/testing/UiTesting.h"
#include "ui/windows/Desktop.h"

#include <sys/stat.h>

#include <cerrno>
#include <random>
#include <string>
#include <vector>

namespace {

using copy_testing::CopyStageTest;
using copy_testing::kCaption;
using winlite::dos::FileOperation;

// Turns the array into a vector, which the test macros can compare and print as a whole.
std::vector<std::string> Strings(const CStringArray& array)
{
    std::vector<std::string> strings;
    for (int i = 0; i < array.GetSize(); ++i)
        strings.emplace_back(array[i].GetString());
    return strings;
}

// Used both to write a source and to check its copy, so FILE3.TXT can be told from its neighbours
// by content.
std::string FileText(int number) { return "the content of file " + std::to_string(number) + "\r\n"; }

using CopyStage = CopyStageTest;

TEST_F(CopyStage, CopiesAndExpandsEveryListedFileInOrder)
{
    // The lower-case name is deliberate: dialwd.ex_ with 'e' recorded has to arrive as DIALWD.EXE.
    WriteIni("Files=3\r\nFile1=dialwd.ex_\r\nFile2=README.TXT\r\nFile3=WORDS.DA_\r\n");
    WriteCompressedSource("dialwd.ex_", "#!/bin/sh\necho a word game\n", 'e');
    ::chmod(drive.HostPath("DISK1/dialwd.ex_").c_str(), 0755);
    WriteSource("README.TXT", "Read me first.\r\n");
    WriteCompressedSource("WORDS.DA_", std::string(100000, 'K') + "KEYPAD", 'T');

    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{});
    EXPECT_EQ(Strings(created), (std::vector<std::string>{"C:\\APP\\DIALWD.EXE", "C:\\APP\\README.TXT", "C:\\APP\\WORDS.DAT"}));
    EXPECT_EQ(FilesIn("APP"), (std::vector<std::string>{"DIALWD.EXE", "README.TXT", "WORDS.DAT"}));
    EXPECT_EQ(drive.ReadFile("APP/DIALWD.EXE"), "#!/bin/sh\necho a word game\n");
    EXPECT_EQ(drive.ReadFile("APP/README.TXT"), "Read me first.\r\n");
    EXPECT_EQ(drive.ReadFile("APP/WORDS.DAT"), std::string(100000, 'K') + "KEYPAD");
    // The text is read as each destination opens, so the dialog must have updated its progress
    // before it starts on the file.
    EXPECT_EQ(progressAtEachOpen, (std::vector<std::string>{"Copying file 1 of 3...", "Copying file 2 of 3...", "Copying file 3 of 3..."}));
    struct stat info {};
    ASSERT_EQ(stat(drive.HostPath("APP/DIALWD.EXE").c_str(), &info), 0);
    // The source was given mode 0755 above; the owner's execute bit has to survive the expansion.
    EXPECT_TRUE(info.st_mode & S_IXUSR) << "an installed program stays executable";
}

TEST_F(CopyStage, TheDialogIsTitledAfterTheCaption)
{
    WriteIni("Files=1\r\nFile1=A.TXT\r\n");
    WriteSource("A.TXT", "a");
    CString title;
    onFileOperation = [&](FileOperation operation, const std::string&) {
        // Read from inside the copying, since the dialog is gone once Run returns. The first title
        // found is kept.
        if (operation == FileOperation::open && title.IsEmpty())
            winlite::Desktop::Instance().ActiveWindow()->GetWindowText(title);
        return 0;
    };
    EXPECT_EQ(Run(), 0);
    EXPECT_STREQ(title, kCaption);
}

// One row of the stage's outcomes: SETUP.INI's [Files], the distribution files, what was in
// the installation directory before, and what the stage leaves.
struct Row {
    const char* name;
    std::string files;
    // Name and content of each file to put in DISK1 before the run.
    std::vector<std::pair<std::string, std::string>> sources;
    // Texts in the order shown; an empty list means that no box may appear.
    std::vector<std::string> messages;
    std::int16_t state;
    // Full DOS paths in the order noted. A destination is listed even when opening or filling it
    // failed.
    std::vector<std::string> created;
    // Sorted, as FilesIn returns them, and including names with the set-aside suffix.
    std::vector<std::string> left;  // the files in C:\APP afterwards
    // Each of these is written with the content "an old file".
    std::vector<std::string> before = {};
    const char* destDir = "C:\\APP";
};

// Declared here for the rows below and defined at the end, after the encoder's header is included.
// Both unnamed namespaces are the same one within this source, and the default arguments may stand
// only in this declaration.
std::string Compressed(const std::string& original, char missing, bool cut = false, std::uint8_t mode = 'A');

// Runs all rows in one fixture, so the loop has to clear the folders and messages that one row
// would hand to the next.
TEST_F(CopyStage, OutcomesOfEachCase)
{
    // Half of the compressed bytes are missing, so the expansion runs out of input partway.
    const std::string cut = Compressed(std::string(5000, 'x') + "tail", 'T', true);
    const std::string methodB = Compressed("whatever", 'T', false, 'B');
    // The count is taken as a signed 16-bit number: 65537 is 65536 + 1 and copies one file, while
    // -2 is not zero, so it gives no error, and copies nothing. With the root as the directory,
    // the noted path is expected with two backslashes.
    const Row rows[] = {
        {"Files absent", "", {}, {"Error:  Files= value not specified in SETUP.INI."}, 1, {}, {"OLD.TXT"}, {"OLD.TXT"}},
        {"Files=0", "Files=0\r\nFile1=A.TXT\r\n", {{"A.TXT", "a"}}, {"Error:  Files= value not specified in SETUP.INI."}, 1, {}, {}},
        {"Files not a number", "Files=all\r\nFile1=A.TXT\r\n", {{"A.TXT", "a"}}, {"Error:  Files= value not specified in SETUP.INI."}, 1, {}, {}},
        {"a negative count", "Files=-2\r\nFile1=A.TXT\r\n", {{"A.TXT", "a"}}, {}, 0, {}, {}},
        {"a count that wraps at 16 bits", "Files=65537\r\nFile1=A.TXT\r\n", {{"A.TXT", "a"}}, {}, 0, {"C:\\APP\\A.TXT"}, {"A.TXT"}},
        {"File2 missing", "Files=3\r\nFile1=A.TXT\r\nFile3=C.TXT\r\n", {{"A.TXT", "a"}, {"C.TXT", "c"}},
         {"Error:  Not all files are listed in SETUP.INI."}, 1, {"C:\\APP\\A.TXT"}, {"A.TXT"}},
        // The run deletes what was set aside, or puts it back, once the stage has ended.
        {"a missing source, its old destination set aside first", "Files=1\r\nFile1=MISSING.TXT\r\n", {},
         {"Error:  Cannot open source file C:\\DISK1\\MISSING.TXT."}, 1, {"C:\\APP\\MISSING.TXT"}, {"MISSING.TXT:setup-aside"},
         {"MISSING.TXT"}},
        {"an existing destination is replaced", "Files=1\r\nFile1=A.TXT\r\n", {{"A.TXT", "new"}}, {}, 0, {"C:\\APP\\A.TXT"},
         {"A.TXT", "A.TXT:setup-aside"}, {"A.TXT"}},
        {"a destination that cannot be created", "Files=1\r\nFile1=A.TXT\r\n", {{"A.TXT", "a"}},
         {"Error:  Cannot open destination file C:\\NOWHERE\\A.TXT."}, 1, {"C:\\NOWHERE\\A.TXT"}, {}, {}, "C:\\NOWHERE"},
        {"a damaged compressed source", "Files=2\r\nFile1=DATA.DA_\r\nFile2=B.TXT\r\n", {{"DATA.DA_", cut}, {"B.TXT", "b"}},
         {"Error:  Cannot uncompress file.  The  file may be corrupted."}, 1, {"C:\\APP\\DATA.DAT"}, {"DATA.DAT"}},
        {"an unknown compression method", "Files=1\r\nFile1=DATA.DA_\r\n", {{"DATA.DA_", methodB}},
         {"Error:  Cannot uncompress file.  The  file may be corrupted."}, 1, {"C:\\APP\\DATA.DAT"}, {"DATA.DAT"}},
        {"destination names in capitals", "Files=2\r\nFile1=readme.txt\r\nFile2=Words.Da_\r\n",
         {{"readme.txt", "r"}, {"Words.Da_", Compressed("w", 't')}}, {}, 0, {"C:\\APP\\README.TXT", "C:\\APP\\WORDS.DAT"},
         {"README.TXT", "WORDS.DAT"}, {}, "C:\\App"},
        {"the root of a drive as the installation directory", "Files=1\r\nFile1=A.TXT\r\n", {{"A.TXT", "a"}}, {}, 0, {"C:\\\\A.TXT"}, {}, {}, "C:\\"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        drive.MakeFolder("APP");
        // Takes away the previous row's copies and set-aside files, so that `left` describes this
        // row alone.
        for (const auto& name : FilesIn("APP"))
            std::remove(drive.HostPath("APP/" + name).c_str());
        for (const auto& name : row.before)
            drive.WriteFile("APP/" + name, "an old file");
        WriteIni(row.files);
        for (const auto& [name, content] : row.sources)
            WriteSource(name, content);
        // The shell appends to `shown` across runs, so it must be emptied before each one.
        shell.shown.clear();

        EXPECT_EQ(Run(row.destDir), row.state);
        EXPECT_EQ(MessageTexts(), row.messages);
        for (const auto& message : shell.shown) {
            EXPECT_EQ(message.style, MB_ICONEXCLAMATION | MB_OK) << message.text;
            EXPECT_STREQ(message.caption, kCaption);
        }
        // `created` is not cleared by the loop, so this also requires each run to begin its list
        // anew.
        EXPECT_EQ(Strings(created), row.created);
        EXPECT_EQ(FilesIn("APP"), row.left);
        setAside.KeepAll();
        // Without this a later row could find a source that it does not list itself.
        for (const auto& [name, content] : row.sources)
            std::remove(drive.HostPath("DISK1/" + name).c_str());
    }
    // FilesIn("APP") cannot see the copy made by the last row, whose destination is the root, so
    // its content is checked here.
    EXPECT_EQ(drive.ReadFile("A.TXT"), "a");  // the root's copy
}

// A failed expansion must not delete what it has written: the partial file stays on the drive and
// in `created`, which is what a rollback needs to find it.
TEST_F(CopyStage, ADamagedSourceLeavesItsPartialFileForTheRollback)
{
    WriteIni("Files=1\r\nFile1=DATA.DA_\r\n");
    // Random bytes barely compress, so even half of the compressed file expands to a long piece of
    // the original.
    std::mt19937 random(3);
    std::string original(600000, '\0');
    for (auto& byte : original)
        byte = static_cast<char>(random());
    drive.WriteFile("DISK1/DATA.DA_", Compressed(original, 'T', true));
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Error:  Cannot uncompress file.  The  file may be corrupted."});
    EXPECT_EQ(Strings(created), std::vector<std::string>{"C:\\APP\\DATA.DAT"});
    const std::string partial = drive.ReadFile("APP/DATA.DAT");
    // Needed for the next check to mean something, as an empty file would also equal a prefix of
    // the original.
    EXPECT_FALSE(partial.empty());
    EXPECT_EQ(partial, original.substr(0, partial.size()));
}

// With the library's start forced to fail, the stage must end before it opens a source or notes a
// destination. The fixture's destructor lifts the forced failure again.
TEST_F(CopyStage, TheLibraryNotStartingIsReportedBeforeAnyFile)
{
    WriteIni("Files=2\r\nFile1=A.TXT\r\nFile2=B.TXT\r\n");
    WriteSource("A.TXT", "a");
    winlite::lz::SetStartFailsForTesting(true);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Error:  Cannot initialize decompression library."});
    EXPECT_EQ(shell.shown[0].style, MB_ICONEXCLAMATION | MB_OK);
    EXPECT_EQ(Strings(created), std::vector<std::string>{});
    EXPECT_TRUE(sourcesOpened.empty());
}

TEST_F(CopyStage, ACountOfZeroNeverStartsTheLibrary)
{
    // Were the library started first, its failure would be the message.
    winlite::lz::SetStartFailsForTesting(true);
    WriteIni("Files=0\r\n");
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Error:  Files= value not specified in SETUP.INI."});
}

// The message is the short one, without the sentence about corruption that a damaged source gets,
// because here the write fails and not the expansion.
TEST_F(CopyStage, AFullDiskIsAFailureToUncompress)
{
    WriteIni("Files=3\r\nFile1=A.TXT\r\nFile2=BIG.DA_\r\nFile3=C.TXT\r\n");
    WriteSource("A.TXT", "a");
    WriteCompressedSource("BIG.DA_", std::string(300000, 'b'), 'T');
    WriteSource("C.TXT", "c");
    // The disk takes the first file and nothing of the second.
    onFileOperation = [&](FileOperation operation, const std::string& path) {
        // Only writes to BIG.DAT fail, with the error of a full disk; 0 lets every other operation
        // through.
        return operation == FileOperation::write && path == drive.HostPath("APP/BIG.DAT") ? ENOSPC : 0;
    };
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Error:  Cannot uncompress file."});
    EXPECT_EQ(shell.shown[0].style, MB_ICONEXCLAMATION | MB_OK);
    EXPECT_EQ(Strings(created), (std::vector<std::string>{"C:\\APP\\A.TXT", "C:\\APP\\BIG.DAT"}));
    // A.TXT and BIG.DA_ were opened; C.TXT was not, so the stage stopped at the failure.
    EXPECT_EQ(sourcesOpened.size(), 2u);
}

// Expanded names that would lead out of the installation directory are refused.
TEST_F(CopyStage, ExpandedNamesOutsideTheDirectoryAreRefused)
{
    // The files that the separator and parent-folder cases point at do exist, so a refusal comes
    // from the name and not from a missing source.
    drive.MakeFolder("DISK1/SUB");
    drive.WriteFile("DISK1/SUB/X.TXT", "x");
    drive.WriteFile("DISK1/X.TXT", "x");
    struct Case {
        const char* name;
        // Stands after File1= and is also the file name used when sourceContent is given.
        std::string value;
        std::string sourceContent;  // written at C:\DISK1\<value> when not empty
    } const cases[] = {
        {"a backslash in the name", "SUB\\X.TXT", ""},
        {"a slash in the name", "SUB/X.TXT", ""},
        {"a parent folder", "..\\DISK1\\X.TXT", ""},
        {"a drive's colon", "C:X.TXT", ""},
        {"the name .", ".", ""},
        {"the name ..", "..", ""},
        {"an empty expanded name", "_", Compressed("x", '\0')},
        {"a recorded backslash", "EVIL.TX_", Compressed("x", '\\')},
        {"a recorded slash", "EVIL.TX_", Compressed("x", '/')},
        {"a recorded colon", "EVIL.TX_", Compressed("x", ':')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.sourceContent.empty())
            drive.WriteFile("DISK1/" + c.value, c.sourceContent);
        // File2 names a good file. It must not be copied either, since a refused name ends the
        // stage.
        WriteIni("Files=2\r\nFile1=" + c.value + "\r\nFile2=X.TXT\r\n");
        shell.shown.clear();
        // This list grows by one for each destination opened, so it has to be empty before the run
        // for its emptiness afterwards to count.
        progressAtEachOpen.clear();
        EXPECT_EQ(Run(), 1);
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Error:  Cannot determine expanded filename."});
        EXPECT_EQ(Strings(created), std::vector<std::string>{});
        EXPECT_TRUE(progressAtEachOpen.empty()) << "no destination is opened";
        EXPECT_EQ(FilesIn("APP"), std::vector<std::string>{});
    }
}

// A cancel that arrives while the third of five files is copied: the third completes, and the
// question is asked before the fourth.
class CopyStageCancel : public CopyStageTest {
protected:
    // Writes FILE1.TXT to FILE5.TXT and lists them in that order, each with its own FileText.
    void SetUp() override
    {
        std::string files = "Files=5\r\n";
        for (int n = 1; n <= 5; ++n) {
            files += "File" + std::to_string(n) + "=FILE" + std::to_string(n) + ".TXT\r\n";
            WriteSource("FILE" + std::to_string(n) + ".TXT", FileText(n));
        }
        WriteIni(files);
    }

    // Runs the stage with `cancel` done from inside the copy of the third file.
    std::int16_t RunCancelledDuringTheThirdFile(const std::function<void()>& cancel)
    {
        bool done = false;
        onFileOperation = [&](FileOperation operation, const std::string& path) {
            // A file may be read more than once, and each read comes through here, so `done`
            // limits the cancel to the first. It is set before cancel() is called, so a read
            // reached from within that call could not cancel again.
            if (!done && operation == FileOperation::read && path == drive.HostPath("DISK1/FILE3.TXT")) {
                done = true;
                cancel();
            }
            return 0;
        };
        return Run();
    }

    static CWnd* Dialog() { return winlite::Desktop::Instance().ActiveWindow(); }
};

// Each way of closing the dialog has to lead to the same single question and the same three
// complete files.
TEST_F(CopyStageCancel, YesStopsAfterTheThirdFile)
{
    const struct {
        const char* name;
        std::function<void()> cancel;
    } routes[] = {
        {"the Cancel button", [] { winlite::input::Click(Dialog()->GetDlgItem(IDCANCEL)); }},
        {"Escape", [] { winlite::input::PressKey(VK_ESCAPE); }},
        {"the close box", [] { winlite::input::CloseBox(Dialog()); }},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.name);
        for (const auto& name : FilesIn("APP"))
            std::remove(drive.HostPath("APP/" + name).c_str());
        shell.shown.clear();
        // NoteOpen skips paths that it already lists, so without this the count of three could
        // come from the route before.
        sourcesOpened.clear();
        shell.QueueAnswer(IDYES);
        EXPECT_EQ(RunCancelledDuringTheThirdFile(route.cancel), 2);
        ASSERT_EQ(shell.shown.size(), 1u);
        EXPECT_STREQ(shell.shown[0].text, "Are you sure you want to cancel?");
        // The exact style matters to the answering as well: its type bits are what make
        // AnsweringShell treat the box as a question.
        EXPECT_EQ(shell.shown[0].style, MB_YESNO | MB_ICONQUESTION);
        EXPECT_STREQ(shell.shown[0].caption, kCaption);
        EXPECT_EQ(Strings(created), (std::vector<std::string>{"C:\\APP\\FILE1.TXT", "C:\\APP\\FILE2.TXT", "C:\\APP\\FILE3.TXT"}));
        // The cancel arrived while this file was being read, yet its content has to be whole.
        EXPECT_EQ(drive.ReadFile("APP/FILE3.TXT"), FileText(3));
        EXPECT_EQ(FilesIn("APP"), (std::vector<std::string>{"FILE1.TXT", "FILE2.TXT", "FILE3.TXT"}));
        EXPECT_EQ(sourcesOpened.size(), 3u) << "no fourth file is started";
    }
}

// After a No the cancel is used up: the question is not asked again, and files four and five
// follow.
TEST_F(CopyStageCancel, NoLetsTheCopyingGoOn)
{
    shell.QueueAnswer(IDNO);
    EXPECT_EQ(RunCancelledDuringTheThirdFile([] { winlite::input::PressKey(VK_ESCAPE); }), 0);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Are you sure you want to cancel?"});
    EXPECT_EQ(created.GetSize(), 5);
    EXPECT_EQ(drive.ReadFile("APP/FILE5.TXT"), FileText(5));
}

TEST_F(CopyStageCancel, TheQuestionIsARealMessageBoxOverTheDialog)
{
    // With the layer's own message boxes: the question box is answered by its Yes button.
    winlite::InstallShell(nullptr);
    // Replaces the fixture's recording shell, so the box becomes a real window that needs input to
    // close. Until it is answered, the copying waits.
    winlite::WindowShell windowShell;
    winlite::InstallShell(&windowShell);
    CString caption;
    CString text;
    std::vector<CString> buttons;
    // The box runs its own loop inside Run, so the test can reach it only from a handler that is
    // served while the box is open.
    const int token = winlite::Desktop::Instance().AddPollHandler([&] {
        CWnd* box = winlite::Desktop::Instance().ActiveWindow();
        // A caption already read means that the box was handled on an earlier turn; this keeps the
        // buttons and the key press from being repeated.
        if (!box || std::string(box->AutomationClass()) != "messagebox" || !caption.IsEmpty())
            return;
        box->GetWindowText(caption);
        text = winlite::testing::MessageBoxText(box);
        for (CWnd* child : box->State().children) {
            const std::string kind = child->AutomationClass();
            // The default button reports a class of its own, so both have to be accepted to
            // collect Yes and No.
            if (kind == "button" || kind == "defbutton")
                buttons.push_back(child->State().text);
        }
        // Alt+Y is the shortcut that the ampersand in "&Yes" gives the button.
        winlite::input::PressKey('Y', winlite::kModAlt);
    });
    const std::int16_t state = RunCancelledDuringTheThirdFile([] { winlite::input::PressKey(VK_ESCAPE); });
    // The handler refers to this test's locals and windowShell is one of them, so both are
    // withdrawn before the test returns.
    winlite::Desktop::Instance().RemovePollHandler(token);
    winlite::InstallShell(&shell);
    EXPECT_EQ(state, 2);
    EXPECT_STREQ(caption, kCaption);
    EXPECT_STREQ(text, "Are you sure you want to cancel?");
    EXPECT_EQ(buttons, (std::vector<CString>{"&Yes", "&No"}));
    EXPECT_EQ(created.GetSize(), 3);
}

}  // namespace

#include "SzddEncoder.h"

namespace {

// Builds an SZDD file in memory and alters it on request. The cut comes first and keeps the front
// half, so the header stays in place. At least nine bytes must remain after it, because the method
// byte at offset 8 is then overwritten.
std::string Compressed(const std::string& original, char missing, bool cut, std::uint8_t mode)
{
    winlite::lz::testing::StringSink sink;
    mkdist::CompressSzdd({reinterpret_cast<const std::uint8_t*>(original.data()), original.size()}, missing, sink);
    if (cut)
        sink.bytes.resize(sink.bytes.size() / 2);
    // Offset 8 follows the eight-byte signature and names the compression method. 'A' is the usual
    // one, so the default leaves a good file and 'B' makes an unknown method.
    sink.bytes[8] = static_cast<char>(mode);
    return sink.bytes;
}

}  // namespace
