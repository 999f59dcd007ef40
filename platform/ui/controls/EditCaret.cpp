// The edit control's caret: where it stands, what it keeps in view, and its blink while the
// edit has the focus.

#include "ui/controls/Edit.h"

#include "ui/controls/EditInternals.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/PaintContext.h"
#include "ui/windows/WindowEvents.h"

#include <algorithm>

// Clamps the index, so callers can pass the caret plus or minus one without checking the ends.
// With `extend` the anchor stays behind: from 3, Shift+Right puts the caret at 4 and selects [3,
// 4).
void CEdit::MoveCaret(int index, bool extend)
{
    m_caret = std::clamp(index, 0, State().text.GetLength());
    if (!extend)
        m_anchor = m_caret;
    CaretMoved();
    Invalidate();
}

void CEdit::RestartBlink()
{
    // Without the focus no timer starts, so text changed by the program doesn't set a caret
    // blinking.
    if (!HasFocus())
        return;
    m_caretOn = true;
    winlite::Desktop::Instance().SetTimer(this, winlite::edit::kBlinkTimer, kCaretBlinkMs, winlite::Desktop::TimerKind::System);
}

void CEdit::StopBlink()
{
    winlite::Desktop::Instance().KillTimer(this, winlite::edit::kBlinkTimer, winlite::Desktop::TimerKind::System);
    // Left in the on phase, so the caret isn't stuck in the off phase after the timer ends.
    m_caretOn = true;
}

void CEdit::Blink()
{
    m_caretOn = !m_caretOn;
    // Only the caret changes: nothing else is painted again.
    const auto caret = winlite::paint::geometry::EditCaretRect(winlite::edit::Font(), Look());
    const CRect& rect = State().rect;
    const RECT inClient{caret.left - rect.left, caret.top - rect.top, caret.right - rect.left, caret.bottom - rect.top};
    InvalidateRect(&inClient);
}

void CEdit::CaretMoved()
{
    RestartBlink();
    // The first visible character never starts out past the caret: with 10 first in view and the
    // caret moved to 4, scrolling is worked out from 4. The text must already be up to date here,
    // since it is measured.
    m_firstVisible = winlite::paint::geometry::EditScrollForCaret(
        winlite::edit::Font(), State().text.View(), m_caret, std::min(m_firstVisible, m_caret),
        winlite::ToPaintRect(State().rect));
    winlite::ReportWindowEvent(*this, winlite::WindowEvent::CaretMoved);
    winlite::ReportWindowEvent(*this, winlite::WindowEvent::SelectionChanged);
}

void CEdit::OnFocusChanged(bool gained)
{
    if (gained) {
        Invalidate();
        RestartBlink();
    } else {
        StopBlink();
        Invalidate();
    }
}
