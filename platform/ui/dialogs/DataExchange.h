#pragma once
// The framework's dialog data exchange: DoDataExchange lists DDX_ and DDV_ calls, run both
// ways by UpdateData.

#include "base/CString.h"
#include "base/Types.h"

class CWnd;

class CDataExchange {
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}

    BOOL m_bSaveAndValidate;  // TRUE: controls to members (and checks); FALSE: members to controls
    CWnd* m_pDlgWnd;

    // Notes the edit control that the following checks are about.
    CWnd* PrepareEditCtrl(int id);
    CWnd* PrepareCtrl(int id);
    // Fails the exchange: the focus goes back to the last edit, its text selected, and
    // UpdateData answers FALSE.
    [[noreturn]] void Fail();

    int m_idLastControl = 0;
    bool m_bEditLastControl = false;
};

namespace winlite {
// What Fail throws; UpdateData catches it.
struct DataExchangeFailure {};
}  // namespace winlite

void DDX_Text(CDataExchange* pDX, int id, CString& value);
void DDX_Text(CDataExchange* pDX, int id, int& value);
void DDX_CBString(CDataExchange* pDX, int id, CString& value);
void DDX_CBIndex(CDataExchange* pDX, int id, int& index);
// On saving, a text longer than maxChars shows "Please enter no more than %1 characters."
// and fails the exchange.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars);

// Replaces %1 in string `id` by `text`.
void AfxFormatString1(CString& result, UINT id, const char* text);
