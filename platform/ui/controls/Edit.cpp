/*
 * Sends each window message to the handler for its job and gathers the edit's state into one look.
 * Painting and the mouse's hit test both use that look, so a click finds the character where it
 * was drawn. Messages not handled here go on to CWnd.
 */
#include "ui/controls/Edit.h"

#include "base/Ansi.h"
#include "ui/controls/EditInternals.h"
#include "ui/dialogs/ControlRegistry.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/PaintContext.h"

namespace {
const bool registered = winlite::RegisterControlClass("edit", [](DWORD) { return std::make_unique<CEdit>(); });
}  // namespace

namespace winlite::edit {

const paint::Font& Font()
{
    return Desktop::Instance().Paint().Font();
}

// Works in place in the string's own buffer. ReleaseBuffer must follow, so that the string takes
// its length again from the terminating null.
void ToCapitals(CString& text)
{
    AnsiUpper(text.GetBuffer(0));
    text.ReleaseBuffer();
}

}  // namespace winlite::edit

LRESULT CEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SETTEXT:
        OnSetText(reinterpret_cast<const char*>(lParam));
        return TRUE;
    case WM_CHAR:
        OnCharTyped(static_cast<unsigned char>(wParam));
        return 0;
    case WM_KEYDOWN:
        // Key messages carry the keys held when they happened.
        OnKeyPressed(static_cast<UINT>(wParam), (static_cast<UINT>(lParam) & winlite::kModShift) != 0);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        OnMouse(message, GET_X_LPARAM(lParam), (wParam & MK_SHIFT) != 0);
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        OnFocusChanged(message == WM_SETFOCUS);
        return 0;
    case WM_SYSTIMER:
        if (wParam == winlite::edit::kBlinkTimer)
            Blink();
        return 0;
    case EM_LIMITTEXT:
    case EM_SETSEL:
    case EM_GETSEL:
        return OnSelectionMessage(message, wParam, lParam);
    default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
}

winlite::paint::EditLook CEdit::Look(bool picture) const
{
    winlite::paint::EditLook look;
    look.rect = winlite::ToPaintRect(State().rect);
    look.text = std::string(State().text.View());
    look.firstVisible = m_firstVisible;
    look.caret = m_caret;
    look.focused = HasFocus();
    // A picture shows the caret whatever the phase of its blink, so its content doesn't depend on
    // timing. Focus and an enabled edit are needed in both cases.
    look.caretVisible = look.focused && State().enabled && (m_caretOn || picture);
    look.selectionStart = m_anchor;
    look.selectionEnd = m_caret;
    look.enabled = State().enabled;
    return look;
}

int CEdit::IndexAt(int x) const
{
    // The look's rectangle isn't in client coordinates, so the edit's left side is added: x = 12
    // in an edit at 40 is looked up at 52.
    return winlite::paint::geometry::EditIndexAt(winlite::edit::Font(), Look(), x + State().rect.left);
}

void CEdit::Paint(winlite::PaintContext& context)
{
    winlite::paint::PaintEdit(context.Canvas(), Look(context.IsPicture()), context.Painter());
}
