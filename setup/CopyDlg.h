#pragma once
// The copy stage: a small dialog that, once open, expands and copies every file that [Files]
// of SETUP.INI lists from the setup directory into the installation directory, showing which
// file of how many it is at, and closes itself. Cancel, Escape and the close box ask first and
// stop the copying between two files. Each destination is appended to the run's created-files
// list before it is written; an earlier file of its name is set aside (SetAsideFiles.h), not
// deleted. During one file the windows keep being painted and automation answered, while
// input waits for the pump between files. The outcome is left in m_nState.

#include "SetAsideFiles.h"
#include "base/CStringArray.h"
#include "lz/LzExpand.h"
#include "ui/dialogs/Dialog.h"

#include <cstdint>

class CCopyDlg : public CDialog {
public:
    // The values of m_nState, the outcome that the run reads once the dialog has closed.
    enum State : std::int16_t {
        stateAllCopied = 0,  // also while the copying goes on
        stateFailed = 1,
        stateCancelled = 2,
    };

    CCopyDlg(const CString& strDestDir, CStringArray* pCreatedFiles, CSetAsideFiles* pSetAside, CWnd* pParent = nullptr);
    ~CCopyDlg() override;

    std::int16_t m_nState;          // a State
    CString m_strDestDir;           // the installation directory, a full path
    CStringArray* m_pCreatedFiles;  // the run's list, which the dialog only appends to
    CSetAsideFiles* m_pSetAside;    // the run's earlier files and the file being written

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Opens centred with [Setup] Caption as its title and posts itself the start command.
    BOOL OnInitDialog() override;
    // Asks whether to cancel; Yes ends the copying before the next file.
    void OnCancel() override;
    // The copy loop, handler of the start command; ends the dialog whatever the outcome.
    void OnCopyFiles();

    DECLARE_MESSAGE_MAP()

private:
    // Hands every waiting message to its window, never waiting; stops once cancelled.
    void PumpMessages();
    // During one file, at most every few ms: paints, answers the window manager and serves
    // automation; input stays queued for the pump between files.
    void PumpPaintsOnly();
    // Copies file number nFile of nCount; FALSE after its failure was reported and m_nState
    // set to 1. The handles of a failed copy stay open for the loop's end to close.
    BOOL CopyOneFile(std::int16_t nFile, std::int16_t nCount, HFILE& hSource, HFILE& hDest);
    // Copies the open source into the open destination and closes both; the byte count or an
    // LZERROR_ code, a failing close of the destination included.
    LONG CopyAndClose(HFILE& hSource, HFILE& hDest);

    std::uint64_t m_nLastPaintPump = 0;  // the display's clock, in ms
};
