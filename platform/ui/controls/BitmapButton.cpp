/*
 * Holds up to four images for a button, picks one from the button's state at each paint and
 * describes the button to assistive tools. Only the normal image is essential: it sets the size,
 * and it stands in when a state has no image of its own.
 */
#include "ui/controls/BitmapButton.h"

#include "ui/windows/WindowEvents.h"

#include "ui/windows/Images.h"
#include "ui/windows/PaintContext.h"

BOOL CBitmapButton::AutoLoad(UINT id, CWnd* parent)
{
    if (!SubclassDlgItem(id, parent))
        return FALSE;
    CString name;
    GetWindowText(name);
    // Text "OK" loads "OKU", "OKD", "OKF" and "OKX". The result reports the normal image alone, so
    // a missing state image does not fail the call.
    const BOOL loaded = LoadBitmaps(name + "U", name + "D", name + "F", name + "X");
    SizeToContent();
    return loaded;
}

BOOL CBitmapButton::LoadBitmaps(const char* up, const char* down, const char* focus, const char* disabled)
{
    auto load = [](const char* name) {
        return name ? winlite::LoadBitmapResource(name) : nullptr;
    };
    // All four are replaced, so a name left out clears the image held before.
    m_up = load(up);
    m_down = load(down);
    m_focus = load(focus);
    m_disabled = load(disabled);
    Invalidate();
    return m_up ? TRUE : FALSE;
}

void CBitmapButton::SizeToContent()
{
    if (!m_up || !m_hWnd)
        return;
    const CRect& rect = State().rect;
    MoveWindow(rect.left, rect.top, m_up->Width(), m_up->Height(), TRUE);
}

// The order decides when states overlap: a disabled button that still has the focus shows the
// focused image. A state without an image falls through to the next test, not straight to the
// normal image.
CBitmapButton::Face CBitmapButton::CurrentFace() const
{
    if (IsPressed() && m_down)
        return Face::Down;
    if (HasFocus() && m_focus)
        return Face::Focus;
    if (!State().enabled && m_disabled)
        return Face::Disabled;
    return Face::Up;
}

const winlite::paint::Bitmap* CBitmapButton::CurrentImage() const
{
    switch (CurrentFace()) {
    case Face::Down:
        return m_down.get();
    case Face::Focus:
        return m_focus.get();
    case Face::Disabled:
        return m_disabled.get();
    default:
        return m_up.get();
    }
}

void CBitmapButton::Paint(winlite::PaintContext& context)
{
    winlite::paint::PaintBitmapButton(context.Canvas(), {winlite::ToPaintRect(State().rect), CurrentImage()},
                                      context.Painter());
}

void CBitmapButton::SetFaceText(const char* text)
{
    // Null counts as empty, and unchanged text reports no event.
    if (m_faceText == (text ? text : ""))
        return;
    m_faceText = text ? text : "";
    if (m_hWnd)
        winlite::ReportWindowEvent(*this, winlite::WindowEvent::TextChanged);
}

winlite::ControlDescription CBitmapButton::Describe() const
{
    winlite::ControlDescription description = CButton::Describe();
    description.className = "ownerbutton";
    if (!m_faceText.IsEmpty())
        description.name = m_faceText;
    return description;
}
