// The Selection interface of the accessible objects: the chosen item of a list or a
// drop-down list.

#include "accessibility/AccessibleNode.h"
#include "accessibility/AccessibleTree.h"
#include "accessibility/Actions.h"

namespace winlite::accessibility::detail {
namespace {

// The item of a list; a drop-down list answers with the item of its list child, as readers
// take its choice from its selection.
AtkObject* ItemObject(AtkObject* list, int index)
{
    AccessibleTree* tree = AccessibleTree::Current();
    Node& node = NodeOf(list);
    if (!tree || IsWindowGone(node) || index < 0)
        return nullptr;
    return tree->ObjectFor(node.window, index);
}

gint GetSelectedCount(AtkSelection* selection)
{
    return DescriptionOf(ATK_OBJECT(selection)).selected >= 0 ? 1 : 0;
}

AtkObject* RefSelection(AtkSelection* selection, gint index)
{
    const ControlDescription description = DescriptionOf(ATK_OBJECT(selection));
    if (index != 0 || description.selected < 0)
        return nullptr;
    AtkObject* item = ItemObject(ATK_OBJECT(selection), description.selected);
    return item ? ATK_OBJECT(g_object_ref(item)) : nullptr;
}

gboolean IsChildSelected(AtkSelection* selection, gint index)
{
    // A drop-down list's one child is its list, never selected itself.
    const ControlDescription description = DescriptionOf(ATK_OBJECT(selection));
    if (description.role == ControlRole::ComboBox && NodeOf(ATK_OBJECT(selection)).part == kWholeWindow)
        return FALSE;
    return index >= 0 && index == description.selected ? TRUE : FALSE;
}

gboolean AddSelectionItem(AtkSelection* selection, gint index)
{
    Node& node = NodeOf(ATK_OBJECT(selection));
    if (IsWindowGone(node))
        return FALSE;
    return QueueChoice(*node.window, index) ? TRUE : FALSE;
}

}  // namespace

void InitSelection(AtkSelectionIface* iface)
{
    iface->get_selection_count = GetSelectedCount;
    iface->ref_selection = RefSelection;
    iface->is_child_selected = IsChildSelected;
    iface->add_selection = AddSelectionItem;
}

}  // namespace winlite::accessibility::detail
