// What the user does to an edit control: typing, the editing keys and the mouse.

#include "ui/controls/Edit.h"

#include "ui/windows/Desktop.h"

void CEdit::OnCharTyped(unsigned char ch)
{
    int start = 0;
    int end = 0;
    GetSel(start, end);
    // Control codes are dropped; Backspace is handled as a key in OnKeyPressed. The selection
    // doesn't count towards the limit because typing replaces it: with a limit of 10, a full text
    // with 3 characters selected counts as 7 and takes the new one.
    if (ch < 32 || ch == 127 || State().text.GetLength() - (end - start) >= m_limit)
        return;
    const char text[2] = {static_cast<char>(ch), '\0'};
    ReplaceSel(text);
}

void CEdit::OnKeyPressed(UINT key, bool shift)
{
    switch (key) {
    case VK_LEFT:
    case VK_UP:
        MoveCaret(m_caret - 1, shift);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        MoveCaret(m_caret + 1, shift);
        break;
    case VK_HOME:
        MoveCaret(0, shift);
        break;
    case VK_END:
        MoveCaret(State().text.GetLength(), shift);
        break;
    case VK_BACK:
        // A selection is removed whole, whichever of the two keys is pressed. Otherwise the check
        // on the caret keeps the range inside the text.
        if (HasSelection())
            ReplaceSel("");
        else if (m_caret > 0)
            DeleteRange(m_caret - 1, m_caret);
        break;
    case VK_DELETE:
        if (HasSelection())
            ReplaceSel("");
        else if (m_caret < State().text.GetLength())
            DeleteRange(m_caret, m_caret + 1);
        break;
    default:
        break;
    }
}

void CEdit::OnMouse(UINT message, int x, bool shift)
{
    winlite::Desktop& desktop = winlite::Desktop::Instance();
    switch (message) {
    case WM_LBUTTONDOWN:
        SetFocus();
        MoveCaret(IndexAt(x), shift);
        m_selecting = true;
        // The capture keeps moves and the release coming when the drag leaves the edit.
        desktop.SetCapture(this);
        break;
    case WM_MOUSEMOVE:
        if (m_selecting)
            MoveCaret(IndexAt(x), true);
        break;
    default:
        if (m_selecting) {
            m_selecting = false;
            // Another window may have taken the capture since the press; it is then left alone.
            if (desktop.Capture() == this)
                desktop.SetCapture(nullptr);
        }
        break;
    }
}
