/*
 * Sends a control's look to the painter for the kind it currently holds. PaintControl passes the
 * variant to a constant table of function pointers, which visits it and picks the pointer by type.
 */
#include "paint/ControlPainters.h"

#include <tuple>
#include <type_traits>
#include <variant>

namespace winlite::paint {

namespace {

template <typename Look>
using PainterOf = void (*)(Canvas&, const Look&, const PaintContext&);

// One painter per kind of look, in the order of the variant's alternatives.
template <typename... Looks>
struct PainterTable {
    std::tuple<PainterOf<Looks>...> painters;

    void operator()(Canvas& canvas, const std::variant<Looks...>& look, const PaintContext& context) const {
        std::visit(
            [&](const auto& alternative) {
                using Look = std::decay_t<decltype(alternative)>;
                // Lookup by type compiles only while each painter type occurs once in the tuple,
                // so no look type may be listed twice.
                std::get<PainterOf<Look>>(painters)(canvas, alternative, context);
            },
            look);
    }
};

// A new look needs its type and its painter at the same position in both lists.
constexpr PainterTable<PushButtonLook, BitmapButtonLook, StaticTextLook, GroupBoxLook, IconLook, EditLook, ComboBoxLook,
                       DropDownListLook, ListBoxLook, TextViewLook>
    kPainters{{&PaintPushButton, &PaintBitmapButton, &PaintStaticText, &PaintGroupBox, &PaintIcon, &PaintEdit,
               &PaintComboBox, &PaintDropDownList, &PaintListBox, &PaintTextView}};

}  // namespace

void PaintControl(Canvas& canvas, const ControlLook& look, const PaintContext& context) {
    kPainters(canvas, look, context);
}

}  // namespace winlite::paint
