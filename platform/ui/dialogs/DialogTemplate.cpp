/*
 * Keeps the registered dialog templates, finds them by id, and turns a template into plain layout
 * data in pixels. A template must be registered before it can be found. The layout step creates no
 * windows; it fills in missing strings and scales each rectangle through the same conversion.
 */
#include "ui/dialogs/DialogTemplate.h"

#include "base/TableRegistry.h"
#include "ui/dialogs/DialogLayout.h"

namespace winlite {
namespace {

using TemplateRegistry = TableRegistry<DialogTemplate>;

constexpr int kBaseUnitX = 8;
constexpr int kBaseUnitY = 16;

}  // namespace

void RegisterDialogTemplates(std::span<const DialogTemplate> templates)
{
    TemplateRegistry::Instance().Register(templates);
}

const DialogTemplate* FindDialogTemplate(UINT id)
{
    return TemplateRegistry::Instance().Find([id](const DialogTemplate& t) { return t.id == id; });
}

// The size is scaled separately and added to the scaled corner. For 5, 7, 97, 27 the corner is 10,
// 14 and the size 194 by 54, giving the rectangle 10, 14, 204, 68.
CRect DialogUnitsToPixels(int x, int y, int cx, int cy)
{
    const LONG left = x * kBaseUnitX / 4;
    const LONG top = y * kBaseUnitY / 8;
    return CRect(left, top, left + cx * kBaseUnitX / 4, top + cy * kBaseUnitY / 8);
}

DialogLayout LayoutFromTemplate(const DialogTemplate& dialogTemplate)
{
    DialogLayout layout;
    layout.caption = dialogTemplate.caption ? dialogTemplate.caption : "";
    layout.style = dialogTemplate.style;
    layout.rect = DialogUnitsToPixels(dialogTemplate.x, dialogTemplate.y, dialogTemplate.cx, dialogTemplate.cy);
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        DialogItemLayout itemLayout;
        itemLayout.className = item.className ? item.className : "static";
        // Lower case makes "Button" and "button" name the same class.
        itemLayout.className.MakeLower();
        itemLayout.text = item.text ? item.text : "";
        itemLayout.id = item.id;
        itemLayout.style = item.style | WS_CHILD;
        itemLayout.rect = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
        layout.items.push_back(itemLayout);
    }
    return layout;
}

}  // namespace winlite
