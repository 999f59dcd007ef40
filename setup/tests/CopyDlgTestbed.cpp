/*
 * Builds the surroundings in which the copy dialog runs inside the test process, and records what
 * it does there. The constructor prepares the drive, backend, strings, templates and shell; a test
 * then writes SETUP.INI and its sources and calls Run, which shows the dialog modally. Meanwhile
 * each file operation passes through the hook to NoteOpen and then to the test's own
 * onFileOperation, and each message box ends in AnsweringShell. TearDown looks for leaks before
 * the destructor takes the process-wide hooks away.
 */
#include "CopyDlgTestbed.h"

#include "CopyDlg.h"
#include "SetupApp.h"
#include "SzddEncoder.h"
#include "dos/Drives.h"
#include "dos/Module.h"
#include "lz/LzTesting.h"
#include "lz/testing/ByteStrings.h"
#include "lz/testing/Processes.h"
#include "res/Dialogs.h"
#include "res/SetupStrings.h"
#include "ui/input/KeyboardState.h"
#include "ui/testing/NullBackend.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/WinApp.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

namespace copy_testing {

using winlite::dos::FileOperation;

int AnsweringShell::MessageBox(const CString& text, UINT style)
{
    // Recorded before whenShown runs, so the callback already finds the box in `shown`. The queue
    // is read after it, so the callback may still queue the answer.
    shown.push_back({text, style, ApplicationTitle()});
    if (whenShown)
        whenShown();
    if (!m_answers.empty()) {
        const int answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }
    // The mask drops the icon bits: MB_YESNO | MB_ICONQUESTION still counts as a question and gets
    // IDNO.
    return (style & MB_TYPEMASK) == MB_YESNO ? IDNO : IDOK;
}

CopyStageTest::CopyStageTest()
{
    drive.MakeFolder("DISK1");
    drive.MakeFolder("APP");
    winlite::dos::SetModuleHostPathForTesting(drive.HostPath("DISK1/setup"));
    winlite::Desktop::Instance().SetBackend(std::make_unique<winlite::NullBackend>());
    winlite::Keyboard().Reset();
    winlite::RegisterFrameworkStrings();
    winlite::RegisterStringTable(kSetupStrings);
    winlite::RegisterDialogTemplates(kSetupDialogs);
    winlite::InstallShell(&shell);
    theApp.m_pszAppName = kCaption;  // as the application names itself after [Setup] Caption

    winlite::dos::SetFileFaultHookForTesting([this](FileOperation operation, const std::string& path) {
        // Noted before the test's hook decides, so an open that the test makes fail is recorded
        // too.
        if (operation == FileOperation::open)
            NoteOpen(path);
        return onFileOperation ? onFileOperation(operation, path) : 0;
    });
    // Counted last, so descriptors that the setup above opened belong to the baseline that
    // TearDown compares with.
    m_descriptors = winlite::testing::OpenDescriptorCount();
}

CopyStageTest::~CopyStageTest()
{
    // The hook captures `this` and the shell is a member, so both must be withdrawn before the
    // fixture's members are destroyed.
    winlite::dos::SetFileFaultHookForTesting({});
    winlite::InstallShell(nullptr);
    winlite::dos::SetModuleHostPathForTesting("");
    winlite::lz::SetStartFailsForTesting(false);
}

void CopyStageTest::TearDown()
{
    EXPECT_EQ(winlite::lz::StartDepthForTesting(), 0) << "an LZStart without its LZDone";
    EXPECT_EQ(winlite::lz::OpenHandleCountForTesting(), 0u) << "an LZ handle left open";
    EXPECT_EQ(winlite::testing::OpenDescriptorCount(), m_descriptors) << "a descriptor left open";
}

void CopyStageTest::NoteOpen(const std::string& path)
{
    // SETUP.INI lies in DISK1 as well and would otherwise be listed as a source.
    if (path == drive.HostPath("DISK1/SETUP.INI"))
        return;
    if (path.starts_with(drive.HostPath("DISK1/"))) {
        if (std::find(sourcesOpened.begin(), sourcesOpened.end(), path) == sourcesOpened.end())
            sourcesOpened.push_back(path);
        return;
    }
    // A destination, which the library creates once per file.
    if (std::filesystem::path(path).parent_path() != std::filesystem::path(m_destHost))
        return;
    CString progress;
    if (CWnd* dialog = winlite::Desktop::Instance().ActiveWindow(); dialog && dialog->GetDlgItem(IDC_PROGRESS))
        dialog->GetDlgItemText(IDC_PROGRESS, progress);
    // The entry is added even without a progress control, as an empty text, so the list's length
    // is the number of destination opens.
    progressAtEachOpen.emplace_back(progress.GetString());
}

void CopyStageTest::WriteIni(const std::string& files) const
{
    drive.WriteFile("DISK1/SETUP.INI", std::string("[Setup]\r\nCaption=") + kCaption + "\r\n[Files]\r\n" + files);
}

void CopyStageTest::WriteSource(const std::string& name, const std::string& content, mode_t mode) const
{
    drive.WriteFile("DISK1/" + name, content);
    chmod(drive.HostPath("DISK1/" + name).c_str(), mode);
}

void CopyStageTest::WriteCompressedSource(const std::string& name, const std::string& original, char missing) const
{
    winlite::lz::testing::StringSink sink;
    mkdist::CompressSzdd({reinterpret_cast<const std::uint8_t*>(original.data()), original.size()}, missing, sink);
    drive.WriteFile("DISK1/" + name, sink.bytes);
}

std::int16_t CopyStageTest::Run(const char* destDir)
{
    // Set before the dialog runs, because NoteOpen compares with it during the copying. A trailing
    // slash is dropped since parent_path() yields none; a lone "/" is kept.
    m_destHost = winlite::dos::ToHostPath(destDir);
    if (m_destHost.size() > 1 && m_destHost.back() == '/')
        m_destHost.pop_back();
    CCopyDlg dialog(destDir, &created, &setAside);
    EXPECT_EQ(dialog.m_nState, 0);
    dialog.DoModal();
    return dialog.m_nState;
}

std::vector<std::string> CopyStageTest::MessageTexts() const
{
    std::vector<std::string> texts;
    for (const auto& message : shell.shown)
        texts.emplace_back(message.text.GetString());
    return texts;
}

std::vector<std::string> CopyStageTest::FilesIn(const std::string& folder) const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(drive.HostPath(folder)))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives no fixed order. Sorting by byte value lets tests compare with a
    // plain list.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace copy_testing
