/*
 * Paints text labels, group boxes and icons. Each painter first clips drawing to its look's
 * rectangle. Labels and icons fill that rectangle with the dialog background, while a group box
 * paints just its frame and caption strip and leaves its interior untouched. Text goes through one
 * helper that picks the normal or the disabled style.
 */
#include "paint/Bitmap.h"
#include "paint/Canvas.h"
#include "paint/ControlPainters.h"
#include "paint/Font.h"
#include "paint/Palette.h"
#include "paint/StylePainter.h"

namespace winlite::paint {

namespace {

// The group box caption starts this far right of the frame and has this much room each side.
constexpr int kCaptionIndent = 8;
constexpr int kCaptionPadding = 2;

// Disabled text gets its colours from the Highlight and Shadow roles, by way of EtchedText, and
// not from GrayText.
void DrawTextOrEtched(Canvas& canvas, const PaintContext& context, Point at, std::string_view text, bool enabled,
                      TextFormat format) {
    if (enabled)
        DrawTextLine(canvas, context.font, at, text, context.palette.Get(ColorRole::DialogText), format);
    else
        StylePainter::EtchedText(canvas, context.font, at, text, context.palette, format);
}

}  // namespace

void PaintStaticText(Canvas& canvas, const StaticTextLook& look, const PaintContext& context) {
    const Canvas::ClipScope clip(canvas, look.rect);
    canvas.FillRect(look.rect, context.palette.Get(ColorRole::DialogBackground));
    const TextFormat format = look.noPrefix ? TextFormat::Plain : TextFormat::Mnemonic;
    int y = look.rect.top;
    // A word wider than the control stays whole and is cut off by the clip.
    for (const std::string& line : WrapText(context.font, look.text, look.rect.Width(), format, LongWords::Keep)) {
        // Stops at the first line that starts below the control. With height 20 and font height
        // 13, lines at 0 and 13 are drawn, the second one clipped, and one at 26 is not.
        if (y >= look.rect.bottom) break;
        DrawTextOrEtched(canvas, context, Point{look.rect.left, y}, line, look.enabled, format);
        y += context.font.Height();
    }
}

void PaintGroupBox(Canvas& canvas, const GroupBoxLook& look, const PaintContext& context) {
    const Canvas::ClipScope clip(canvas, look.rect);
    const int textHeight = context.font.Height();
    // The frame's top edge runs through the middle of the caption's height, and stays there when
    // the caption is empty.
    const Rect frame{look.rect.left, look.rect.top + textHeight / 2, look.rect.right, look.rect.bottom};
    StylePainter::EtchedFrame(canvas, frame, context.palette);
    if (look.text.empty()) return;

    const int textWidth = TextWidth(context.font, look.text, TextFormat::Mnemonic);
    // With left 0 and a text width of 40, the strip covers 6 to 50 and the text 8 to 48. It is
    // filled after the frame to erase the line behind the caption.
    const Rect caption{look.rect.left + kCaptionIndent - kCaptionPadding, look.rect.top,
                       look.rect.left + kCaptionIndent + textWidth + kCaptionPadding, look.rect.top + textHeight};
    canvas.FillRect(caption, context.palette.Get(ColorRole::DialogBackground));
    DrawTextOrEtched(canvas, context, Point{look.rect.left + kCaptionIndent, look.rect.top}, look.text, look.enabled,
                     TextFormat::Mnemonic);
}

void PaintIcon(Canvas& canvas, const IconLook& look, const PaintContext& context) {
    const Canvas::ClipScope clip(canvas, look.rect);
    canvas.FillRect(look.rect, context.palette.Get(ColorRole::DialogBackground));
    // Without an icon the background fill is all that shows.
    if (look.icon != nullptr) canvas.DrawBitmap(*look.icon, look.rect.TopLeft());
}

}  // namespace winlite::paint
