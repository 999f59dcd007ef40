/*
 * Paints push buttons and image buttons from their looks. A push button is built up in layers,
 * each over the last: face, default frame, pressed or raised edge, text, focus rectangle. Both
 * painters clip to the button's rectangle first.
 */
#include "paint/Bitmap.h"
#include "paint/Canvas.h"
#include "paint/ControlPainters.h"
#include "paint/Font.h"
#include "paint/Palette.h"
#include "paint/StylePainter.h"

namespace winlite::paint {

namespace {

// The focus rectangle sits this far inside the button's outer edge.
constexpr int kFocusInset = 4;

}  // namespace

void PaintPushButton(Canvas& canvas, const PushButtonLook& look, const PaintContext& context) {
    const Palette& palette = context.palette;
    const Canvas::ClipScope clip(canvas, look.rect);
    canvas.FillRect(look.rect, palette.Get(ColorRole::Face));

    Rect edge = look.rect;
    if (look.isDefault) {
        StylePainter::DefaultFrame(canvas, edge, palette);
        // Moves the edge, and with it the text clip, one pixel in to leave room for the frame.
        edge = edge.Deflated(1);
    }
    if (look.pressed)
        StylePainter::PressedEdge(canvas, edge, palette);
    else
        StylePainter::RaisedEdge(canvas, edge, palette);

    // Pressed text moves one pixel right and down. Centring uses the whole rectangle, so the
    // default frame does not shift it: width 75 with text 30 wide starts at left + 22, or + 23
    // when pressed.
    const int shift = look.pressed ? 1 : 0;
    const Point at{
        look.rect.left + (look.rect.Width() - TextWidth(context.font, look.text, TextFormat::Mnemonic)) / 2 + shift,
        look.rect.top + (look.rect.Height() - context.font.Height()) / 2 + shift};
    {
        // Keeps long text off the edge; the scope closes before the focus rectangle is drawn.
        const Canvas::ClipScope inside(canvas, edge.Deflated(2));
        if (look.enabled)
            DrawTextLine(canvas, context.font, at, look.text, palette.Get(ColorRole::ButtonText), TextFormat::Mnemonic);
        else
            StylePainter::EtchedText(canvas, context.font, at, look.text, palette, TextFormat::Mnemonic);
    }
    if (look.focused) StylePainter::FocusRect(canvas, look.rect.Deflated(kFocusInset), palette);
}

void PaintBitmapButton(Canvas& canvas, const BitmapButtonLook& look, const PaintContext& context) {
    const Canvas::ClipScope clip(canvas, look.rect);
    canvas.FillRect(look.rect, context.palette.Get(ColorRole::Face));
    if (look.image != nullptr) canvas.DrawBitmap(*look.image, look.rect.TopLeft());
}

}  // namespace winlite::paint
