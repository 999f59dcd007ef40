/*
 * Builds the classic colour set by filling a palette role by role. Several roles share a colour
 * but are set separately, so one can change alone.
 */
#include "paint/Palette.h"

namespace winlite::paint {

Palette Palette::Classic() {
    const Color lightGrey(192, 192, 192);
    const Color white(255, 255, 255);
    const Color darkGrey(128, 128, 128);
    const Color black(0, 0, 0);
    const Color navy(0, 0, 128);

    // Roles start with a default-constructed Color, so one added to the enum keeps that until it
    // is set here.
    Palette palette;
    palette.Set(ColorRole::Face, lightGrey);
    palette.Set(ColorRole::Highlight, white);
    palette.Set(ColorRole::Shadow, darkGrey);
    palette.Set(ColorRole::DarkShadow, black);
    palette.Set(ColorRole::DialogBackground, lightGrey);
    palette.Set(ColorRole::DialogText, black);
    palette.Set(ColorRole::Window, white);
    palette.Set(ColorRole::WindowText, black);
    palette.Set(ColorRole::GrayText, darkGrey);
    palette.Set(ColorRole::HighlightBackground, navy);
    palette.Set(ColorRole::HighlightText, white);
    palette.Set(ColorRole::ButtonText, black);
    return palette;
}

}  // namespace winlite::paint
