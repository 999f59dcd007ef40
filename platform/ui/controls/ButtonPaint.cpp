/*
 * Draws the button by its kind, as a frame, a bitmap or a push button, the last from a look
 * gathered afresh at each paint.
 */
#include "ui/windows/PaintContext.h"
#include "ui/controls/Button.h"

void CButton::Paint(winlite::PaintContext& context)
{
    const winlite::paint::Rect rect = winlite::ToPaintRect(State().rect);
    const std::string text(State().text.View());
    switch (ButtonKind()) {
    case Kind::GroupBox:
        winlite::paint::PaintGroupBox(context.Canvas(), {rect, text, State().enabled}, context.Painter());
        return;
    case Kind::Owner:
        winlite::paint::PaintBitmapButton(context.Canvas(), {rect, nullptr}, context.Painter());
        return;
    // Push and Default share this branch: the border follows HasDefaultLook, not the kind, so a
    // Push button can wear it too.
    default: {
        winlite::paint::PushButtonLook look;
        look.rect = rect;
        look.text = text;
        look.pressed = IsPressed();
        look.focused = HasFocus();
        look.isDefault = HasDefaultLook();
        look.enabled = State().enabled;
        winlite::paint::PaintPushButton(context.Canvas(), look, context.Painter());
        return;
    }
    }
}
