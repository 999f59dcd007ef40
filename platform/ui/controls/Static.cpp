/*
 * Shows either a text or an icon, as IsIcon reads from the style at each call, so painting, dialog
 * code and description agree on which it is. OnCreated loads an icon by name, SetIcon or
 * STM_SETICON can replace it later, and Paint draws whichever handle is held.
 */
#include "ui/controls/Static.h"

#include "ui/dialogs/ControlRegistry.h"
#include "ui/windows/Images.h"
#include "ui/windows/PaintContext.h"

namespace {
const bool registered = winlite::RegisterControlClass("static", [](DWORD) { return std::make_unique<CStatic>(); });
}

void CStatic::OnCreated()
{
    // With an empty text m_icon stays null, and Paint passes on a null image until SetIcon
    // supplies one.
    if (IsIcon() && !State().text.IsEmpty())
        m_icon = winlite::LoadIconResource(State().text.View());
}

UINT CStatic::GetDlgCode(const MSG*) const
{
    return IsIcon() || (State().style & SS_NOPREFIX) ? 0 : DLGC_STATIC;
}

winlite::ControlDescription CStatic::Describe() const
{
    winlite::ControlDescription description = CWnd::Describe();
    if (IsIcon()) {
        description.className = "icon";
        description.role = winlite::ControlRole::Icon;
        description.name = "";
        return description;
    }
    description.className = "static";
    description.role = winlite::ControlRole::Label;
    // Asking GetDlgCode keeps SS_NOPREFIX texts out, as they have no mnemonic to take a name from.
    if (GetDlgCode(nullptr) == DLGC_STATIC)
        winlite::NameByMnemonic(description);
    return description;
}

// The previous handle goes back to the caller and is not released here.
HICON CStatic::SetIcon(HICON icon)
{
    HICON old = m_icon;
    m_icon = icon;
    Invalidate();
    return old;
}

LRESULT CStatic::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == STM_SETICON)
        return reinterpret_cast<LRESULT>(SetIcon(reinterpret_cast<HICON>(wParam)));
    return CWnd::WindowProc(message, wParam, lParam);
}

void CStatic::Paint(winlite::PaintContext& context)
{
    const winlite::paint::Rect rect = winlite::ToPaintRect(State().rect);
    if (IsIcon()) {
        winlite::paint::PaintIcon(context.Canvas(), {rect, m_icon ? &m_icon->Image() : nullptr}, context.Painter());
        return;
    }
    winlite::paint::StaticTextLook look;
    look.rect = rect;
    look.text = std::string(State().text.View());
    look.enabled = State().enabled;
    look.noPrefix = (State().style & SS_NOPREFIX) != 0;
    winlite::paint::PaintStaticText(context.Canvas(), look, context.Painter());
}
