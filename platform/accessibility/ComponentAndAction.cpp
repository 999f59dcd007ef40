// The Component and Action interfaces of the accessible objects: where an object is, and
// what a reader may do with it.

#include "accessibility/AccessibleNode.h"
#include "accessibility/Actions.h"
#include "accessibility/Description.h"
#include "base/Ansi.h"

#include <string>

namespace winlite::accessibility::detail {
namespace {

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType)
{
    *x = *y = *width = *height = 0;
    Node& node = NodeOf(ATK_OBJECT(component));
    if (IsWindowGone(node))
        return;
    RECT rect{};
    node.window->GetWindowRect(&rect);
    *x = rect.left;
    *y = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
}

AtkLayer GetLayer(AtkComponent* component)
{
    const Node& node = NodeOf(ATK_OBJECT(component));
    const bool topLevel = !IsWindowGone(node) && node.part == kWholeWindow && !(node.window->GetStyle() & WS_CHILD);
    return topLevel ? ATK_LAYER_WINDOW : ATK_LAYER_WIDGET;
}

// AtkAction

gint GetActionCount(AtkAction* action)
{
    return DescriptionOf(ATK_OBJECT(action)).action == ControlAction::None ? 0 : 1;
}

const char* GetActionName(AtkAction* action, gint index)
{
    if (index != 0)
        return nullptr;
    switch (DescriptionOf(ATK_OBJECT(action)).action) {
    case ControlAction::Click:
        return "click";
    case ControlAction::Press:
        return "press";
    case ControlAction::None:
        break;
    }
    return nullptr;
}

const char* GetKeybinding(AtkAction* action, gint index)
{
    const char letter = DescriptionOf(ATK_OBJECT(action)).mnemonic;
    if (index != 0 || letter == 0)
        return nullptr;
    std::string& binding = NodeOf(ATK_OBJECT(action)).keybinding;
    binding = "<Alt>" + AnsiToUtf8(std::string(1, AnsiLowerChar(letter)));
    return binding.c_str();
}

gboolean DoAction(AtkAction* action, gint index)
{
    Node& node = NodeOf(ATK_OBJECT(action));
    if (index != 0 || IsWindowGone(node))
        return FALSE;
    // Queued, never run here: a click may open a modal loop, and the bridge's call cannot
    // be served again from within itself.
    return QueueAction(*node.window, Describe(*node.window).action) ? TRUE : FALSE;
}

}  // namespace

void InitComponent(AtkComponentIface* iface)
{
    iface->get_extents = GetExtents;
    iface->get_layer = GetLayer;
}

void InitAction(AtkActionIface* iface)
{
    iface->get_n_actions = GetActionCount;
    iface->get_name = GetActionName;
    iface->get_keybinding = GetKeybinding;
    iface->do_action = DoAction;
}

}  // namespace winlite::accessibility::detail
