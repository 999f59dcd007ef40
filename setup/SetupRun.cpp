#include "SetupRun.h"

#include "CopyDlg.h"
#include "DirectoryDlg.h"
#include "ProgmanDde.h"
#include "QuestionDlg.h"
#include "SavedDrive.h"
#include "SetAsideFiles.h"
#include "SetupApp.h"
#include "SetupDlg.h"
#include "SetupIni.h"
#include "base/Number.h"
#include "base/Shell.h"
#include "dos/Directories.h"
#include "dos/DiskFree.h"
#include "dos/FullPath.h"
#include "dos/StringCase.h"
#include "res/SetupStrings.h"

#include <cerrno>
#include <cstdint>

using winlite::crt::_dos_setdrive;
using winlite::crt::_fullpath;
using winlite::crt::_strupr;

namespace {

// The drive number of a drive letter, either case: 1 for A:.
unsigned DriveNumber(char chDrive)
{
    return static_cast<unsigned>(winlite::crt::toupper(static_cast<unsigned char>(chDrive)) - 'A' + 1);
}

// While it lives, a quit request gives back what the run's files replaced.
class CQuitCleanup {
public:
    explicit CQuitCleanup(CSetAsideFiles& setAside) : m_pApp(dynamic_cast<CSetupApp*>(AfxGetApp()))
    {
        if (m_pApp)
            m_pApp->m_pRunFiles = &setAside;
    }
    ~CQuitCleanup()
    {
        if (m_pApp)
            m_pApp->m_pRunFiles = nullptr;
    }
    CQuitCleanup(const CQuitCleanup&) = delete;
    CQuitCleanup& operator=(const CQuitCleanup&) = delete;

private:
    CSetupApp* m_pApp;
};

// Creates one directory of the path. One that exists already (access denied, as DOS says)
// is accepted without being listed; any other failure answers FALSE.
BOOL CreateOneDirectory(const CString& strDirectory, CStringArray& createdDirectories)
{
    if (winlite::crt::mkdir(strDirectory) == 0) {
        createdDirectories.SetAtGrow(createdDirectories.GetSize(), strDirectory);
        return TRUE;
    }
    return errno == EACCES;
}

}  // namespace

void CSetupDlg::OnSetup()
{
    CDirectoryDlg directoryDlg;
    if (directoryDlg.DoModal() != IDOK)
        return;
    char* szTarget = directoryDlg.m_szFullPath;
    CString strMessage;

    // The free space is a single-precision number; both sides are compared as exact numbers.
    const std::int32_t lRequiredSpace = winlite::crt::atol(GetSetupIniString("Setup", "RequiredDiskSpace"));
    if (lRequiredSpace == 0) {
        AfxMessageBox(IDS_NO_REQUIRED_SPACE, MB_ICONEXCLAMATION);
    } else if (static_cast<double>(GetDriveFreeSpace(szTarget[0])) < static_cast<double>(lRequiredSpace)) {
        strMessage.Format(IDS_NOT_ENOUGH_ROOM, szTarget[0]);
        AfxMessageBox(strMessage, MB_ICONEXCLAMATION);
        return;
    }

    // A path that cannot be made is reported, and entering it below ends the run.
    _strupr(szTarget);
    CStringArray createdDirectories;
    if (!CreateDirectoryPath(szTarget, createdDirectories)) {
        strMessage.Format(IDS_CANNOT_CREATE_DIRECTORY, szTarget);
        AfxMessageBox(strMessage, MB_ICONEXCLAMATION);
    }

    // The installation directory is the target as the system names it from inside.
    // The drive is selected again on every way out of this step, the failed one included.
    CSavedDrive savedDrive;
    unsigned nDrives = 0;
    _dos_setdrive(DriveNumber(szTarget[0]), &nDrives);
    char szInstallDir[260];
    if (winlite::crt::chdir(szTarget) != 0 || !_fullpath(szInstallDir, ".", sizeof szInstallDir)) {
        AfxMessageBox(IDS_CANNOT_ENTER_DIRECTORY, MB_ICONEXCLAMATION);
        return;
    }
    savedDrive.Restore();

    CStringArray createdFiles;
    CSetAsideFiles setAside;
    const CQuitCleanup quitCleanup(setAside);
    CCopyDlg copyDlg(szInstallDir, &createdFiles, &setAside);
    copyDlg.DoModal();
    const short nOutcome = copyDlg.m_nState;
    if (nOutcome == CCopyDlg::stateFailed)
        AfxMessageBox(IDS_COPY_FAILED, MB_ICONEXCLAMATION);
    else if (nOutcome == CCopyDlg::stateCancelled)
        AfxMessageBox(IDS_CANCELLED, MB_ICONEXCLAMATION);

    if (nOutcome == CCopyDlg::stateAllCopied) {
        setAside.KeepAll();
        RunProgmanStage(szInstallDir);
        return;
    }

    AfxMessageBox(IDS_ROLLBACK, MB_ICONINFORMATION);
    BOOL bAllLetGo = FALSE;
    RemoveCreatedFiles(createdFiles, setAside, bAllLetGo);
    strMessage.Format(IDS_REMOVE_DIRECTORY, szInstallDir);
    // A target that existed before the run is offered too; only an empty one can go.
    if (createdDirectories.GetSize() == 0)
        createdDirectories.SetAtGrow(0, szInstallDir);
    if (bAllLetGo && AfxMessageBox(strMessage, MB_YESNO | MB_ICONQUESTION) == IDYES)
        RemoveCreatedDirectories(createdDirectories);
}

float GetDriveFreeSpace(char chDrive)
{
    const unsigned nDrive = DriveNumber(chDrive);
    winlite::crt::_diskfree_t info{};
    if (nDrive < 1 || nDrive > 26 || winlite::crt::_dos_getdiskfree(nDrive, &info) != 0)
        return 0.0f;
    // The product of three 16-bit numbers is exact in double; the one rounding is to float.
    return static_cast<float>(static_cast<double>(info.avail_clusters) * info.sectors_per_cluster *
                              info.bytes_per_sector);
}

BOOL CreateDirectoryPath(const CString& strPath, CStringArray& createdDirectories)
{
    createdDirectories.SetSize(0);
    BOOL bFailed = FALSE;
    // The first backslash is the root's (D:\); each later one ends a directory to create.
    int nBackslashes = 0;
    for (int i = 0; i < strPath.GetLength() && !bFailed; ++i) {
        if (strPath[i] != '\\' || ++nBackslashes < 2)
            continue;
        bFailed = !CreateOneDirectory(strPath.Left(i), createdDirectories);
    }
    if (!bFailed)
        bFailed = !CreateOneDirectory(strPath, createdDirectories);
    if (bFailed)
        RemoveCreatedDirectories(createdDirectories);
    return !bFailed;
}

void RemoveCreatedDirectories(CStringArray& createdDirectories)
{
    if (createdDirectories.GetSize() == 0)
        return;
    unsigned nDrives = 0;
    _dos_setdrive(DriveNumber(createdDirectories[0][0]), &nDrives);
    winlite::crt::chdir("\\");
    for (int i = createdDirectories.GetUpperBound(); i >= 0; --i)
        winlite::crt::rmdir(createdDirectories[i]);
    createdDirectories.SetSize(0);
}

void CSetupDlg::RemoveCreatedFiles(const CStringArray& createdFiles, CSetAsideFiles& setAside, BOOL& bAllLetGo)
{
    int nRemoved = 0;
    BOOL bYesToAll = FALSE;
    for (int i = 0; i < createdFiles.GetSize(); ++i) {
        BOOL bRemove = bYesToAll;
        if (!bYesToAll) {
            CString strQuestion;
            strQuestion.Format(IDS_REMOVE_FILE, createdFiles[i].GetString());
            CQuestionDlg questionDlg(strQuestion);
            // Escape or the close box leave the file alone, as No does.
            if (questionDlg.DoModal() != IDCANCEL) {
                bYesToAll = questionDlg.m_nAnswer == CQuestionDlg::answerYesToAll;
                bRemove = bYesToAll || questionDlg.m_nAnswer == CQuestionDlg::answerYes;
            }
        }
        // A file that is gone already, or cannot be deleted, still counts as let go. A file
        // that replaced an earlier one gives it back; one that stays drops it.
        if (bRemove) {
            setAside.LetGo(createdFiles[i]);
            ++nRemoved;
        } else {
            setAside.Keep(createdFiles[i]);
        }
    }
    bAllLetGo = nRemoved == createdFiles.GetSize();
}
