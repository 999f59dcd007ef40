#include "SetupRun.h"

#include "DirectoryDlg.h"
#include "QuestionDlg.h"
#include "SetupDlg.h"
#include "dos/Directories.h"
#include "dos/DiskFree.h"
#include "dos/StringCase.h"
#include "res/SetupStrings.h"

#include <cerrno>

using winlite::crt::_dos_setdrive;

namespace {

// The drive number of a drive letter, either case: 1 for A:.
unsigned DriveNumber(char chDrive)
{
    return static_cast<unsigned>(winlite::crt::toupper(static_cast<unsigned char>(chDrive)) - 'A' + 1);
}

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

// Until the copy stage is in, Setup asks for the target directory only.
void CSetupDlg::OnSetup()
{
    CDirectoryDlg dialog;
    dialog.DoModal();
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

void CSetupDlg::RemoveCreatedFiles(const CStringArray& createdFiles, BOOL& bAllLetGo)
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
        // A file that is gone already, or cannot be deleted, still counts as let go.
        if (bRemove) {
            winlite::crt::remove(createdFiles[i]);
            ++nRemoved;
        }
    }
    bAllLetGo = nRemoved == createdFiles.GetSize();
}
