// The edit control's text and selection, and the messages that set and ask for them.

#include "ui/controls/Edit.h"

#include "ui/controls/EditInternals.h"
#include "ui/windows/WindowEvents.h"

#include <algorithm>

// The anchor goes to the start and the caret to the end. In a text of 5 characters, (0, -1)
// selects everything and (2, 99) selects [2, 5). A negative start leaves the caret where it is and
// moves the anchor to it.
void CEdit::SetSel(int start, int end, BOOL noScroll)
{
    const int length = State().text.GetLength();
    if (start < 0) {
        m_anchor = m_caret;
    } else {
        if (end < 0 || end > length)
            end = length;
        m_anchor = std::min(start, length);
        m_caret = end;
    }
    if (!noScroll)
        CaretMoved();
    Invalidate();
}

void CEdit::SetSel(DWORD selection, BOOL noScroll)
{
    const WORD start = LOWORD(selection);
    const WORD end = HIWORD(selection);
    // A word can't hold -1, so 0xFFFF stands for it: 0xFFFF0000 has start 0 and end -1, which
    // selects everything.
    SetSel(start == 0xFFFF ? -1 : start, end == 0xFFFF ? -1 : end, noScroll);
}

void CEdit::GetSel(int& start, int& end) const
{
    start = std::min(m_anchor, m_caret);
    end = std::max(m_anchor, m_caret);
}

void CEdit::ReplaceSel(const char* text)
{
    CString inserted = text ? text : "";
    if (State().style & ES_UPPERCASE)
        winlite::edit::ToCapitals(inserted);
    int start = 0;
    int end = 0;
    GetSel(start, end);
    const CString& current = State().text;
    // The selection is read before this line because its positions belong to the old text. In
    // "abcdef" with [2, 4) selected, inserting "X" gives "abXef" and the caret goes to 3.
    State().text = current.Left(start) + inserted + current.Mid(end);
    m_caret = m_anchor = start + inserted.GetLength();
    CaretMoved();
    // The parent is told last, so its EN_CHANGE handler finds the text and the caret already
    // settled.
    TextChanged();
}

// The limit is checked for typed characters only; ReplaceSel and WM_SETTEXT can go past it.
void CEdit::SetLimitText(int maxChars)
{
    m_limit = maxChars > 0 ? maxChars : 0x7FFFFFFE;
}

void CEdit::DeleteRange(int start, int end)
{
    const CString& current = State().text;
    State().text = current.Left(start) + current.Mid(end);
    m_caret = m_anchor = start;
    CaretMoved();
    TextChanged();
}

void CEdit::TextChanged()
{
    Invalidate();
    winlite::ReportWindowEvent(*this, winlite::WindowEvent::TextChanged);
    NotifyParent(EN_CHANGE);
}

// Puts caret, anchor and scroll back to the start, since the old positions may lie past the end of
// the new text. The change is reported as a window event, without EN_CHANGE to the parent.
void CEdit::OnSetText(const char* text)
{
    CString newText = text;
    if (State().style & ES_UPPERCASE)
        winlite::edit::ToCapitals(newText);
    State().text = newText;
    m_caret = m_anchor = m_firstVisible = 0;
    Invalidate();
    winlite::ReportWindowEvent(*this, winlite::WindowEvent::TextChanged);
}

LRESULT CEdit::OnSelectionMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case EM_LIMITTEXT:
        SetLimitText(static_cast<int>(wParam));
        return 0;
    case EM_SETSEL:
        SetSel(static_cast<int>(static_cast<std::intptr_t>(wParam)), static_cast<int>(lParam));
        return 0;
    default: {
        int start = 0;
        int end = 0;
        GetSel(start, end);
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        // The packed result has room for only the low 16 bits of each position, while the two
        // optional DWORDs get the whole values.
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
    }
    }
}

winlite::ControlDescription CEdit::Describe() const
{
    winlite::ControlDescription description = CWnd::Describe();
    description.className = "edit";
    description.role = winlite::ControlRole::Entry;
    description.name = "";  // a label names it
    description.focusable = true;
    description.editable = true;
    description.caret = m_caret;
    description.selectionStart = std::min(m_anchor, m_caret);
    description.selectionEnd = std::max(m_anchor, m_caret);
    return description;
}
