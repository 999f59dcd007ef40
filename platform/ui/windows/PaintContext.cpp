/*
 * Holds the colours and font that windows paint with, starting from the classic palette;
 * SetDialogColors replaces only the dialog background and text roles, and does not itself ask for
 * a repaint.
 */
#include "ui/windows/PaintContext.h"

namespace winlite {
namespace {
paint::Color FromColorRef(COLORREF c)
{
    return paint::Color(static_cast<std::uint8_t>(GetRValue(c)), static_cast<std::uint8_t>(GetGValue(c)),
                        static_cast<std::uint8_t>(GetBValue(c)));
}
}  // namespace

PaintResources::PaintResources() : m_palette(paint::Palette::Classic()), m_font(&paint::Font::System()) {}

void PaintResources::SetDialogColors(COLORREF background, COLORREF text)
{
    m_palette.Set(paint::ColorRole::DialogBackground, FromColorRef(background));
    m_palette.Set(paint::ColorRole::DialogText, FromColorRef(text));
}

}  // namespace winlite
