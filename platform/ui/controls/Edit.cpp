/*
 * Keeps a line of text with a caret and an anchor; the selection is what lies between them, in
 * either order, and is empty when they meet. Typing and deleting go through ReplaceSel or
 * DeleteRange, which rebuild the text, collapse the selection, scroll the caret into view and then
 * send EN_CHANGE. Caret moves pass through CaretMoved, which restarts the blink and corrects the
 * scroll position. The blink timer runs from gaining the focus to losing it, and a mouse selection
 * holds the capture from press to release.
 */
#include "ui/controls/Edit.h"

#include "base/Ansi.h"
#include "ui/dialogs/ControlRegistry.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/PaintContext.h"

#include <algorithm>

namespace {
const bool registered = winlite::RegisterControlClass("edit", [](DWORD) { return std::make_unique<CEdit>(); });

constexpr UINT_PTR kBlinkTimer = 1;

const winlite::paint::Font& EditFont()
{
    return winlite::Desktop::Instance().Paint().Font();
}

// Capitals by the ANSI rule, so that an accented letter typed small becomes its capital.
void ToCapitals(CString& text)
{
    AnsiUpper(text.GetBuffer(0));
    text.ReleaseBuffer();
}
}  // namespace

// The caret goes to the end given, the anchor to the start. In a text of 5, (0, -1) gives anchor 0
// and caret 5, and (2, 99) selects 2 to 5. A start beyond the end, as in (4, 1), is kept that way
// round; GetSel puts it in order.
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

// 0xFFFF in either word stands for -1, so a low word of 0 with a high word of 0xFFFF selects the
// whole text.
void CEdit::SetSel(DWORD selection, BOOL noScroll)
{
    const WORD start = LOWORD(selection);
    const WORD end = HIWORD(selection);
    SetSel(start == 0xFFFF ? -1 : start, end == 0xFFFF ? -1 : end, noScroll);
}

void CEdit::GetSel(int& start, int& end) const
{
    start = std::min(m_anchor, m_caret);
    end = std::max(m_anchor, m_caret);
}

// Replacing 2 to 4 of "abcdef" with "XY" gives "abXYef" and caret 4. Null counts as empty text.
// The typing limit is not applied here; WM_CHAR checks it beforehand.
void CEdit::ReplaceSel(const char* text)
{
    CString inserted = text ? text : "";
    if (State().style & ES_UPPERCASE)
        ToCapitals(inserted);
    int start = 0;
    int end = 0;
    GetSel(start, end);
    const CString& current = State().text;
    State().text = current.Left(start) + inserted + current.Mid(end);
    m_caret = m_anchor = start + inserted.GetLength();
    CaretMoved();
    TextChanged();
}

// A negative limit is treated like 0.
void CEdit::SetLimitText(int maxChars)
{
    m_limit = maxChars > 0 ? maxChars : 0x7FFFFFFE;
}

// Needs 0 <= start <= end <= length; the key handlers check for the ends of the text before
// calling.
void CEdit::DeleteRange(int start, int end)
{
    const CString& current = State().text;
    State().text = current.Left(start) + current.Mid(end);
    m_caret = m_anchor = start;
    CaretMoved();
    TextChanged();
}

// Called last in an edit, so a parent that reads the text or selection on EN_CHANGE finds them up
// to date.
void CEdit::TextChanged()
{
    Invalidate();
    NotifyParent(EN_CHANGE);
}

// Clamping lets the arrow keys pass one before the start or one past the end. With `extend` the
// anchor stays put, which grows or shrinks the selection.
void CEdit::MoveCaret(int index, bool extend)
{
    m_caret = std::clamp(index, 0, State().text.GetLength());
    if (!extend)
        m_anchor = m_caret;
    CaretMoved();
    Invalidate();
}

// Without the focus no timer is started, so moving the caret by program in an unfocused edit does
// not set it blinking.
void CEdit::RestartBlink()
{
    if (!HasFocus())
        return;
    m_caretOn = true;
    winlite::Desktop::Instance().SetTimer(this, kBlinkTimer, kCaretBlinkMs, winlite::Desktop::TimerKind::System);
}

void CEdit::StopBlink()
{
    winlite::Desktop::Instance().KillTimer(this, kBlinkTimer, winlite::Desktop::TimerKind::System);
    m_caretOn = true;
}

void CEdit::Blink()
{
    m_caretOn = !m_caretOn;
    // Only the caret changes: nothing else is painted again.
    const auto caret = winlite::paint::geometry::EditCaretRect(EditFont(), Look());
    const CRect& rect = State().rect;
    // The caret rectangle comes in the same coordinates as the edit's own, and InvalidateRect
    // wants client ones: with the edit at left 50, a caret at 73 becomes 23.
    const RECT inClient{caret.left - rect.left, caret.top - rect.top, caret.right - rect.left, caret.bottom - rect.top};
    InvalidateRect(&inClient);
}

void CEdit::CaretMoved()
{
    RestartBlink();
    // The smaller of scroll position and caret is the starting point, so a caret left of the view
    // pulls it back: first visible 10 and caret 4 start from 4. It also keeps the view from
    // starting past the end of a shortened text.
    m_firstVisible = winlite::paint::geometry::EditScrollForCaret(
        EditFont(), State().text.View(), m_caret, std::min(m_firstVisible, m_caret),
        winlite::ToPaintRect(State().rect));
}

winlite::paint::EditLook CEdit::Look(bool picture) const
{
    winlite::paint::EditLook look;
    look.rect = winlite::ToPaintRect(State().rect);
    look.text = std::string(State().text.View());
    look.firstVisible = m_firstVisible;
    look.caret = m_caret;
    look.focused = HasFocus();
    // A picture shows the caret in either phase of the blink, so its content does not depend on
    // when it is taken.
    look.caretVisible = look.focused && State().enabled && (m_caretOn || picture);
    // Passed unsorted: after Shift+Left the start is greater than the end.
    look.selectionStart = m_anchor;
    look.selectionEnd = m_caret;
    look.enabled = State().enabled;
    return look;
}

int CEdit::IndexAt(int x) const
{
    return winlite::paint::geometry::EditIndexAt(EditFont(), Look(), x + State().rect.left);
}

LRESULT CEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Key and mouse messages carry the keys held when they happened.
    const bool shift = message == WM_KEYDOWN ? (static_cast<UINT>(lParam) & winlite::kModShift) != 0
                                             : (wParam & MK_SHIFT) != 0;
    switch (message) {
    case WM_SETTEXT: {
        CString text = reinterpret_cast<const char*>(lParam);
        if (State().style & ES_UPPERCASE)
            ToCapitals(text);
        State().text = text;
        // Old positions could lie past the end of the new text, so caret, anchor and scroll all
        // return to 0.
        m_caret = m_anchor = m_firstVisible = 0;
        Invalidate();
        return TRUE;
    }
    case WM_CHAR: {
        // Unsigned, so that accented letters from 128 up do not turn negative and fail the test
        // against 32.
        const auto ch = static_cast<unsigned char>(wParam);
        int start = 0;
        int end = 0;
        GetSel(start, end);
        // Control characters are dropped, since Backspace also arrives as character 8 and is
        // handled in WM_KEYDOWN. The limit counts the text left after the selection goes: with
        // limit 10 and 10 characters, typing over 3 selected ones passes (7 < 10), while typing
        // with none selected is refused.
        if (ch < 32 || ch == 127 || State().text.GetLength() - (end - start) >= m_limit)
            return 0;
        const char text[2] = {static_cast<char>(ch), '\0'};
        ReplaceSel(text);
        return 0;
    }
    case WM_KEYDOWN:
        switch (wParam) {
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
            // A selection is deleted whole. Without one, Backspace at the start and Delete at the
            // end do nothing and send no EN_CHANGE.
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
        return 0;
    case WM_LBUTTONDOWN:
        // Focus comes before the caret move, because RestartBlink does nothing without it. The
        // capture taken below keeps the drag coming in when the mouse leaves the edit.
        SetFocus();
        MoveCaret(IndexAt(GET_X_LPARAM(lParam)), shift);
        m_selecting = true;
        winlite::Desktop::Instance().SetCapture(this);
        return 0;
    case WM_MOUSEMOVE:
        if (m_selecting)
            MoveCaret(IndexAt(GET_X_LPARAM(lParam)), true);
        return 0;
    case WM_LBUTTONUP:
        if (m_selecting) {
            m_selecting = false;
            // Released just when still held here, so a capture since taken by another window is
            // left alone.
            if (winlite::Desktop::Instance().Capture() == this)
                winlite::Desktop::Instance().SetCapture(nullptr);
        }
        return 0;
    case WM_SETFOCUS:
        Invalidate();
        RestartBlink();
        return 0;
    case WM_KILLFOCUS:
        StopBlink();
        Invalidate();
        return 0;
    case WM_SYSTIMER:
        if (wParam == kBlinkTimer)
            Blink();
        return 0;
    case EM_LIMITTEXT:
        SetLimitText(static_cast<int>(wParam));
        return 0;
    case EM_SETSEL:
        SetSel(static_cast<int>(static_cast<std::intptr_t>(wParam)), static_cast<int>(lParam));
        return 0;
    case EM_GETSEL: {
        int start = 0;
        int end = 0;
        GetSel(start, end);
        if (wParam)
            *reinterpret_cast<DWORD*>(wParam) = static_cast<DWORD>(start);
        if (lParam)
            *reinterpret_cast<DWORD*>(lParam) = static_cast<DWORD>(end);
        // The packed result has 16 bits for each position; larger ones come whole through the two
        // pointers, either of which may be null.
        return static_cast<LRESULT>(MAKELONG(static_cast<WORD>(start), static_cast<WORD>(end)));
    }
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

void CEdit::Paint(winlite::PaintContext& context)
{
    winlite::paint::PaintEdit(context.Canvas(), Look(context.IsPicture()), context.Painter());
}
