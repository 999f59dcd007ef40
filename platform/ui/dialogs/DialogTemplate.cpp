#include "ui/dialogs/DialogTemplate.h"

#include "ui/dialogs/DialogLayout.h"

#include <algorithm>
#include <vector>

namespace winlite {
namespace {

std::vector<std::span<const DialogTemplate>>& Tables()
{
    static std::vector<std::span<const DialogTemplate>> tables;
    return tables;
}

constexpr int kBaseUnitX = 8;
constexpr int kBaseUnitY = 16;

}  // namespace

void RegisterDialogTemplates(std::span<const DialogTemplate> templates)
{
    auto& tables = Tables();
    std::erase_if(tables, [&](const auto& t) { return t.data() == templates.data(); });
    tables.insert(tables.begin(), templates);
}

const DialogTemplate* FindDialogTemplate(UINT id)
{
    for (const auto& table : Tables()) {
        for (const DialogTemplate& t : table) {
            if (t.id == id)
                return &t;
        }
    }
    return nullptr;
}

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
