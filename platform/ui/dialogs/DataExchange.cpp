/*
 * Moves values between dialog members and controls in the direction given by m_bSaveAndValidate.
 * Each DDX function first notes its control in the exchange object, and a DDV check that follows
 * relies on that note when it fails. Failing throws, which abandons the exchanges still to come. A
 * control that does not exist is passed over, leaving the member untouched.
 */
#include "ui/dialogs/DataExchange.h"

#include "base/Number.h"
#include "base/Shell.h"
#include "base/StringTable.h"
#include "ui/windows/Wnd.h"

#include <cstdio>

CWnd* CDataExchange::PrepareCtrl(int id)
{
    m_idLastControl = id;
    m_bEditLastControl = false;
    return m_pDlgWnd->GetDlgItem(id);
}

CWnd* CDataExchange::PrepareEditCtrl(int id)
{
    CWnd* control = PrepareCtrl(id);
    m_bEditLastControl = true;
    return control;
}

void CDataExchange::Fail()
{
    // When loading, there is no user entry to correct, so the focus stays where it is.
    if (!m_bSaveAndValidate)
        throw winlite::DataExchangeFailure{};
    if (CWnd* control = m_pDlgWnd->GetDlgItem(m_idLastControl)) {
        control->SetFocus();
        if (m_bEditLastControl)
            control->SendMessage(EM_SETSEL, 0, -1);
    }
    throw winlite::DataExchangeFailure{};
}

void DDX_Text(CDataExchange* pDX, int id, CString& value)
{
    CWnd* control = pDX->PrepareEditCtrl(id);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        control->GetWindowText(value);
    else
        control->SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int id, int& value)
{
    CWnd* control = pDX->PrepareEditCtrl(id);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate) {
        CString text;
        control->GetWindowText(text);
        value = winlite::crt::atoi(text.GetString());
    } else {
        // The longest value, -2147483648, takes 11 characters and a terminator, so 16 bytes are
        // enough.
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%d", value);
        control->SetWindowText(buffer);
    }
}

void DDX_CBString(CDataExchange* pDX, int id, CString& value)
{
    CWnd* control = pDX->PrepareCtrl(id);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate) {
        control->GetWindowText(value);
        return;
    }
    // Writing selects the item that starts with the text; a list without it stays as it is.
    control->SendMessage(CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(value.GetString()));
}

void DDX_CBIndex(CDataExchange* pDX, int id, int& index)
{
    CWnd* control = pDX->PrepareCtrl(id);
    if (!control)
        return;
    if (pDX->m_bSaveAndValidate)
        index = static_cast<int>(control->SendMessage(CB_GETCURSEL));
    else
        control->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(index));
}

// Must follow the DDX call for the same control, since Fail goes back to the last one prepared. A
// length equal to maxChars passes.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int maxChars)
{
    if (!pDX->m_bSaveAndValidate || value.GetLength() <= maxChars)
        return;
    char count[16];
    std::snprintf(count, sizeof count, "%d", maxChars);
    CString prompt;
    AfxFormatString1(prompt, AFX_IDP_PARSE_STRING_SIZE, count);
    AfxMessageBox(prompt.GetString(), MB_ICONEXCLAMATION, AFX_IDP_PARSE_STRING_SIZE);
    pDX->Fail();
}

void AfxFormatString1(CString& result, UINT id, const char* text)
{
    const char* format = winlite::FindString(id);
    // Emptied before text is read, so text must not point into result; an id without a string
    // leaves it empty.
    result.Empty();
    if (!format)
        return;
    for (const char* p = format; *p; ++p) {
        if (p[0] == '%' && p[1] == '1') {
            result += text ? text : "";
            // Steps over the 1 as well, so "%1 of %1" with 7 becomes "7 of 7".
            ++p;
        } else {
            result += *p;
        }
    }
}
