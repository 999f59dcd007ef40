#pragma once

#include <span>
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

// A vertical scroll bar: an arrow button at each end and between them a track whose thumb
// stands for the rows shown, `visible` of `total` from row `first`.
struct ScrollBarLook {
    Rect rect;  // empty when every row fits: then nothing is drawn
    int total = 0;
    int visible = 0;
    int first = 0;
};

// Rows of text in a sunken field, a scroll bar at its right when they do not all fit. The
// selected row is highlighted and, while the list has the focus, wears the focus rectangle.
struct ListBoxLook {
    Rect rect;
    std::vector<std::string_view> items;
    int selected = -1;
    int top = 0;  // first row shown
    bool focused = false;
    bool enabled = true;
};

// The open list of a drop-down list: a black frame round rows of text, the highlighted row
// in the selection colours, a scroll bar when the rows do not all fit.
struct DropDownListLook {
    Rect rect;
    std::vector<std::string_view> items;
    int highlighted = -1;
    int top = 0;
};

// Read-only lines in a sunken field with a margin round them, a scroll bar when they do not
// all fit, the focus rectangle inside while the view has the focus.
struct TextViewLook {
    Rect rect;
    std::span<const std::string> lines;
    int firstLine = 0;
    bool focused = false;
    bool enabled = true;
};

using ControlLook = std::variant<PushButtonLook, BitmapButtonLook, StaticTextLook, GroupBoxLook, IconLook, EditLook,
                                 ComboBoxLook, DropDownListLook, ListBoxLook, TextViewLook>;

void PaintPushButton(Canvas& canvas, const PushButtonLook& look, const PaintContext& context);
void PaintBitmapButton(Canvas& canvas, const BitmapButtonLook& look, const PaintContext& context);
void PaintStaticText(Canvas& canvas, const StaticTextLook& look, const PaintContext& context);
void PaintGroupBox(Canvas& canvas, const GroupBoxLook& look, const PaintContext& context);
void PaintIcon(Canvas& canvas, const IconLook& look, const PaintContext& context);
void PaintEdit(Canvas& canvas, const EditLook& look, const PaintContext& context);
void PaintComboBox(Canvas& canvas, const ComboBoxLook& look, const PaintContext& context);
void PaintDropDownList(Canvas& canvas, const DropDownListLook& look, const PaintContext& context);
void PaintListBox(Canvas& canvas, const ListBoxLook& look, const PaintContext& context);
void PaintTextView(Canvas& canvas, const TextViewLook& look, const PaintContext& context);
void PaintScrollBar(Canvas& canvas, const ScrollBarLook& look, const PaintContext& context);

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
// Where the caret stands, one pixel wide; empty when it is scrolled out of view.
[[nodiscard]] Rect EditCaretRect(const Font& font, const EditLook& look);

// The arrow button of a closed drop-down list, and the field to its left.
[[nodiscard]] Rect ComboButton(const Rect& comboRect);
[[nodiscard]] Rect ComboField(const Rect& comboRect);
// The height of a closed drop-down list that fits one line of text.
[[nodiscard]] int ComboClosedHeight(const Font& font);

// Scroll bars: their width, the arrow buttons (squares, or halves of a short bar), the
// thumb, and the part under a point.
inline constexpr int kScrollBarWidth = 16;
enum class ScrollBarPart { None, UpArrow, DownArrow, PageUp, PageDown, Thumb };
[[nodiscard]] Rect ScrollBarUpArrow(const Rect& bar);
[[nodiscard]] Rect ScrollBarDownArrow(const Rect& bar);
[[nodiscard]] Rect ScrollBarThumb(const ScrollBarLook& look);
[[nodiscard]] ScrollBarPart ScrollBarPartAt(const ScrollBarLook& look, Point p);

// The height of one row of a list box or of an open drop-down list.
[[nodiscard]] int ListRowHeight(const Font& font);
// A list box: how many whole rows fit, its scroll bar, the area of its rows (inside the
// edge, left of the bar) and the row under `p` (-1 for none, also over the bar).
[[nodiscard]] int ListBoxVisibleRows(const Font& font, const Rect& listRect);
[[nodiscard]] ScrollBarLook ListBoxScrollBar(const Font& font, const ListBoxLook& look);
[[nodiscard]] Rect ListBoxRowArea(const Font& font, const ListBoxLook& look);
[[nodiscard]] int ListBoxItemAt(const Font& font, const ListBoxLook& look, Point p);

// An open drop-down list: its rectangle for `rows` rows at `left`, `top` and `width`, how many
// rows it shows, its scroll bar and the row under `p`.
[[nodiscard]] Rect DropDownListRect(const Font& font, int left, int top, int width, int rows);
[[nodiscard]] int DropDownListVisibleRows(const Font& font, const DropDownListLook& look);
[[nodiscard]] ScrollBarLook DropDownListScrollBar(const Font& font, const DropDownListLook& look);
[[nodiscard]] int DropDownListItemAt(const Font& font, const DropDownListLook& look, Point p);
// Where row `index` lies, also when it is scrolled out of view (then outside the rows).
[[nodiscard]] Rect DropDownListRowRect(const Font& font, const DropDownListLook& look, int index);

// A text view: how many whole lines fit, its scroll bar, and the width its lines wrap to
// with and without the bar.
[[nodiscard]] int TextViewVisibleLines(const Font& font, const Rect& viewRect);
[[nodiscard]] ScrollBarLook TextViewScrollBar(const Font& font, const TextViewLook& look);
[[nodiscard]] int TextViewWrapWidth(const Rect& viewRect, bool withScrollBar);

}  // namespace geometry

}  // namespace winlite::paint
