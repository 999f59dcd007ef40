#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "paint/Geometry.h"

namespace winlite::paint {

class Bitmap;
class Canvas;
class Font;
class Palette;

// What every painter needs besides its look: the colours and the font.
struct PaintContext {
    const Palette& palette;
    const Font& font;
};

// The looks are plain data that a control fills from its state; the painters draw them into
// `rect` (canvas coordinates) and touch nothing outside it, except where noted.

struct PushButtonLook {
    Rect rect;
    std::string text;        // may hold a `&` mnemonic
    bool pressed = false;    // held down by mouse or Space
    bool focused = false;    // draws the dotted focus rectangle
    bool isDefault = false;  // wears the extra black frame
    bool enabled = true;
};

// An owner-drawn bitmap button: the chosen image copied unscaled to the top left corner and
// clipped to the button; what the image does not cover is face colour.
struct BitmapButtonLook {
    Rect rect;
    const Bitmap* image = nullptr;
};

// Left-aligned, word-wrapped, clipped; the background is the dialog background.
struct StaticTextLook {
    Rect rect;
    std::string text;
    bool enabled = true;
    bool noPrefix = false;  // `&` shown as written
};

// Etched frame whose top line runs through the middle of the text at its top left.
struct GroupBoxLook {
    Rect rect;
    std::string text;
    bool enabled = true;
};

struct IconLook {
    Rect rect;
    const Bitmap* icon = nullptr;  // drawn at the top left of `rect`
};

struct EditLook {
    Rect rect;
    std::string text;
    int firstVisible = 0;       // index of the first character shown (horizontal scroll)
    int caret = 0;              // caret index, 0 to text length
    bool caretVisible = false;  // the control has the focus and the caret is in its on phase
    int selectionStart = 0;     // selection [start, end) in character indices, either order
    int selectionEnd = 0;
    bool focused = false;  // the selection is only shown while focused
    bool enabled = true;
};

// A drop-down list box while closed: the field with the chosen text and the arrow button.
struct ComboBoxLook {
    Rect rect;             // the closed control
    std::string text;      // the chosen item's text, or empty
    bool focused = false;  // the text is highlighted and wears the focus rectangle
    bool enabled = true;
    bool buttonPressed = false;
};

// The open list of a drop-down list box, drawn at `rect` (commonly just below the field; it
// may be a window of its own), with a vertical scroll bar when the items do not all fit.
struct ComboListLook {
    Rect rect;
    std::vector<std::string> items;
    int selected = -1;  // highlighted item
    int topIndex = 0;   // first item shown
};

using ControlLook = std::variant<PushButtonLook, BitmapButtonLook, StaticTextLook, GroupBoxLook, IconLook, EditLook,
                                 ComboBoxLook, ComboListLook>;

void PaintPushButton(Canvas& canvas, const PushButtonLook& look, const PaintContext& context);
void PaintBitmapButton(Canvas& canvas, const BitmapButtonLook& look, const PaintContext& context);
void PaintStaticText(Canvas& canvas, const StaticTextLook& look, const PaintContext& context);
void PaintGroupBox(Canvas& canvas, const GroupBoxLook& look, const PaintContext& context);
void PaintIcon(Canvas& canvas, const IconLook& look, const PaintContext& context);
void PaintEdit(Canvas& canvas, const EditLook& look, const PaintContext& context);
void PaintComboBox(Canvas& canvas, const ComboBoxLook& look, const PaintContext& context);
void PaintComboList(Canvas& canvas, const ComboListLook& look, const PaintContext& context);

// Paints any control by the kind of its look.
void PaintControl(Canvas& canvas, const ControlLook& look, const PaintContext& context);

// Geometry the controls share with their painters, so hit-testing and scrolling agree with
// what is drawn.
namespace geometry {

// The area of an edit in which its text is drawn.
[[nodiscard]] Rect EditTextArea(const Rect& editRect);
// The first visible index that keeps `caret` in view, moving as little as possible.
[[nodiscard]] int EditScrollForCaret(const Font& font, std::string_view text, int caret, int firstVisible,
                                     const Rect& editRect);
// The caret index nearest to x (canvas coordinates) for a click in the edit.
[[nodiscard]] int EditIndexAt(const Font& font, const EditLook& look, int x);

// The arrow button of a closed drop-down list, and the field to its left.
[[nodiscard]] Rect ComboButton(const Rect& comboRect);
[[nodiscard]] Rect ComboField(const Rect& comboRect);
// The height of a closed drop-down list that fits one line of text.
[[nodiscard]] int ComboClosedHeight(const Font& font);
// The height of one item of the open list.
[[nodiscard]] int ComboItemHeight(const Font& font);
// The list's rectangle for `visibleItems` rows, just below the closed control.
[[nodiscard]] Rect ComboListRect(const Font& font, const Rect& comboRect, int visibleItems);
// The item under `p` in an open list, or -1 (also over its scroll bar).
[[nodiscard]] int ComboListItemAt(const Font& font, const ComboListLook& look, Point p);
// How many items the open list shows at once.
[[nodiscard]] int ComboListVisibleItems(const Font& font, const ComboListLook& look);
// The vertical scroll bar an open list shows when it holds more items than it can show;
// empty when it has none. Its arrow buttons are squares at its top and bottom.
[[nodiscard]] Rect ComboListScrollBar(const Font& font, const ComboListLook& look);
[[nodiscard]] Rect ScrollBarUpButton(const Rect& scrollBar);
[[nodiscard]] Rect ScrollBarDownButton(const Rect& scrollBar);
// The thumb of a vertical scroll bar over `count` items of which `visible` show from `top`.
[[nodiscard]] Rect ScrollBarThumb(const Rect& scrollBar, int count, int visible, int top);

}  // namespace geometry

}  // namespace winlite::paint
