#pragma once

#include <array>
#include <cstddef>

#include "paint/Color.h"

namespace winlite::paint {

enum class ColorRole {
    Face,                 // button and 3-D face
    Highlight,            // lit edge
    Shadow,               // shaded edge
    DarkShadow,           // outermost shaded edge, default-button frame
    DialogBackground,     // dialog and static-control background
    DialogText,           // text on the dialog background
    Window,               // edit and list background
    WindowText,           // text in edits and lists
    GrayText,             // disabled text
    HighlightBackground,  // selected text and list items
    HighlightText,
    ButtonText,
    Count
};

// The colours painters use, by role. Painters never use a colour that is not taken from here.
class Palette {
public:
    // Light grey face (192, 192, 192), white highlight, dark grey shadow (128, 128, 128),
    // black dark shadow; dialogs light grey with black text.
    [[nodiscard]] static Palette Classic();

    [[nodiscard]] Color Get(ColorRole role) const { return m_colors[Index(role)]; }
    void Set(ColorRole role, Color color) { m_colors[Index(role)] = color; }

private:
    static constexpr std::size_t Index(ColorRole role) { return static_cast<std::size_t>(role); }
    std::array<Color, static_cast<std::size_t>(ColorRole::Count)> m_colors{};
};

}  // namespace winlite::paint
