/*
 * Builds the ATK objects that stand for windows, controls and list items, and answers ATK's
 * questions about them. NewAccessible describes the window, picks a GObject type with the
 * interfaces that its role calls for, and fills the Node that ties the object to its window. ATK
 * then calls the functions set in ClassInit, which check that the window still exists and read its
 * description afresh, so apart from the role and name fields little is cached. Questions about
 * children, siblings and labels go through AccessibleTree::Current(). The application object is a
 * separate type without a Node.
 */
#include "accessibility/AccessibleObject.h"

#include "accessibility/AccessibleNode.h"
#include "accessibility/AccessibleTree.h"
#include "accessibility/Actions.h"
#include "accessibility/Description.h"
#include "base/Ansi.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/WinApp.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace winlite::accessibility {
namespace detail {

// The pointer is only compared here, not followed, so the test also works after the window was
// destroyed. Callers make it before they dereference node.window.
bool IsWindowGone(const Node& node)
{
    return !node.window || Desktop::Instance().FindWindow(node.handle) != node.window;
}

// The description of what the object stands for: the window's own, or the part's.
ControlDescription DescriptionOf(AtkObject* object)
{
    const Node& node = NodeOf(object);
    if (IsWindowGone(node))
        return {};
    // The part plays no role here: the object of an item gets the description of the whole list.
    // Callers that care about the item look at node.part themselves, as GetName and RoleFor do.
    return Describe(*node.window);
}

std::string Utf8(const CString& ansi) { return AnsiToUtf8(ansi.View()); }

// The text an object's Text interface shows: an entry's or a label's text, the document.
std::string TextOf(AtkObject* object)
{
    const ControlDescription description = DescriptionOf(object);
    // Entries and documents keep their contents in `text`; for other roles, such as a label, the
    // name is what is shown.
    const bool typed = description.role == ControlRole::Entry || description.role == ControlRole::Document;
    return Utf8(typed ? description.text : description.name);
}

}  // namespace detail

namespace {

using namespace detail;

// The interfaces an object implements.
enum Interface : unsigned {
    // Each value is one bit, so a set of interfaces is a plain number: an entry has 1 + 4 + 8 =
    // 13. All of them together make 63, the last index of the table in TypeFor, which has to grow
    // if a bit is added.
    kComponent = 1,
    kAction = 2,
    kText = 4,
    kEditableText = 8,
    kSelection = 16,
    kWindow = 32,
};

// The part is tested before the role because the description is that of the whole window. For a
// combo box, part -1 gives COMBO_BOX, part -2 gives LIST, and parts 0 and up give LIST_ITEM.
AtkRole RoleFor(const ControlDescription& description, int part)
{
    if (part == kDropDownItems)
        return ATK_ROLE_LIST;
    if (part >= 0)
        return ATK_ROLE_LIST_ITEM;
    switch (description.role) {
    case ControlRole::Window:
        return ATK_ROLE_FRAME;
    case ControlRole::Dialog:
        return ATK_ROLE_DIALOG;
    case ControlRole::Alert:
        return ATK_ROLE_ALERT;
    case ControlRole::PushButton:
        return ATK_ROLE_PUSH_BUTTON;
    case ControlRole::Label:
        return ATK_ROLE_LABEL;
    case ControlRole::Entry:
        return ATK_ROLE_ENTRY;
    case ControlRole::ListBox:
        return ATK_ROLE_LIST_BOX;
    case ControlRole::ComboBox:
        return ATK_ROLE_COMBO_BOX;
    case ControlRole::List:
        return ATK_ROLE_LIST;
    case ControlRole::Icon:
        return ATK_ROLE_ICON;
    case ControlRole::Grouping:
        return ATK_ROLE_GROUPING;
    case ControlRole::Document:
        return ATK_ROLE_DOCUMENT_TEXT;
    case ControlRole::Unknown:
        // Listing Unknown instead of writing a default label lets a compiler with switch warnings
        // on point out a role that is not mapped here.
        break;
    }
    return ATK_ROLE_UNKNOWN;
}

// NewAccessible uses the answer to choose the object's type, which is fixed from then on. If a
// window's role changed later, GetRole would follow it but the interfaces would not.
unsigned InterfacesFor(const ControlDescription& description, int part)
{
    if (part == kDropDownItems)
        return kComponent | kSelection;
    if (part >= 0)
        return kComponent;
    switch (description.role) {
    case ControlRole::Window:
    case ControlRole::Dialog:
    case ControlRole::Alert:
        return kComponent | kWindow;
    case ControlRole::PushButton:
        return kComponent | kAction;
    case ControlRole::Label:
    case ControlRole::Document:
        return kComponent | kText;
    case ControlRole::Entry:
        return kComponent | kText | kEditableText;
    case ControlRole::ListBox:
    case ControlRole::List:
        return kComponent | kSelection;
    case ControlRole::ComboBox:
        return kComponent | kAction | kSelection;
    default:
        return kComponent;
    }
}

// AtkObject

const char* GetName(AtkObject* object)
{
    // ATK hands out the name without a reference: keep it in the object's own field.
    Node& node = NodeOf(object);
    // This answer is a literal; object->name keeps its old value and is still freed by ATK in the
    // end.
    if (IsWindowGone(node))
        return "";
    const ControlDescription description = Describe(*node.window);
    std::string name;
    if (node.part >= 0) {
        if (node.part < static_cast<int>(description.items.size()))
            name = Utf8(description.items[static_cast<std::size_t>(node.part)]);
    } else if (node.part == kWholeWindow) {
        // A drop-down list is named after its choice; its label is read through the relation.
        CWnd* label = description.role == ControlRole::ComboBox ? nullptr : LabelOf(*node.window);
        name = Utf8(label ? Describe(*label).name : description.name);
    }
    // The string handed out by the previous call dies here, so a caller must copy a name it wants
    // to keep. An index past the end of the items, or the list part of a combo box, gives an empty
    // name.
    g_free(object->name);
    object->name = g_strdup(name.c_str());
    return object->name;
}

AtkRole GetRole(AtkObject* object)
{
    return RoleFor(DescriptionOf(object), NodeOf(object).part);
}

AtkObject* GetParent(AtkObject* object) { return object->accessible_parent; }

// Without a tree, before it is made or after it is destroyed, objects still held by ATK report no
// children.
gint GetChildCount(AtkObject* object)
{
    AccessibleTree* tree = AccessibleTree::Current();
    return tree ? tree->ChildCount(object) : 0;
}

AtkObject* RefChild(AtkObject* object, gint index)
{
    AccessibleTree* tree = AccessibleTree::Current();
    AtkObject* child = tree ? tree->Child(object, index) : nullptr;
    // ATK expects ref_child to give the caller a reference of its own. The tree keeps the one it
    // holds, which the caller's unref would otherwise use up.
    return child ? ATK_OBJECT(g_object_ref(child)) : nullptr;
}

gint GetIndexInParent(AtkObject* object)
{
    AccessibleTree* tree = AccessibleTree::Current();
    return tree ? tree->IndexInParent(object) : -1;
}

void AddState(AtkStateSet* set, AtkStateType state, bool on)
{
    if (on)
        atk_state_set_add_state(set, state);
}

AtkStateSet* RefStateSet(AtkObject* object)
{
    AtkStateSet* set = atk_state_set_new();
    Node& node = NodeOf(object);
    // A dead object reports DEFUNCT and nothing else; returning here also keeps the code below
    // from following a dangling window pointer.
    if (IsWindowGone(node)) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    CWnd& window = *node.window;
    const ControlDescription description = Describe(window);
    const Desktop& desktop = Desktop::Instance();
    CWnd* topLevel = window.GetTopLevelParent();
    const bool topLevelShown = topLevel && topLevel->State().visible;
    const bool enabled = window.State().enabled && (!topLevel || topLevel->State().enabled || &window != topLevel);
    AddState(set, ATK_STATE_ENABLED, enabled);
    AddState(set, ATK_STATE_SENSITIVE, enabled);
    // A control can have its own visible flag set inside a hidden dialog, so the top-level window
    // must be shown too.
    const bool visible = window.State().visible && topLevelShown;
    AddState(set, ATK_STATE_VISIBLE, visible);
    AddState(set, ATK_STATE_SHOWING, visible);
    const bool active = desktop.ActiveWindow() == topLevel;

    if (node.part >= 0) {
        AddState(set, ATK_STATE_SELECTABLE, true);
        // With item 2 selected, the object of part 2 is SELECTED, and also FOCUSED while the list
        // has the focus in the active window. The other items get neither state.
        AddState(set, ATK_STATE_SELECTED, node.part == description.selected);
        AddState(set, ATK_STATE_FOCUSABLE, true);
        AddState(set, ATK_STATE_FOCUSED, node.part == description.selected && active && window.HasFocus());
        return set;
    }
    // The list inside a combo box stops at the general states; focus and expansion are reported by
    // the combo box itself.
    if (node.part == kDropDownItems)
        return set;

    switch (description.role) {
    case ControlRole::Window:
    case ControlRole::Dialog:
    case ControlRole::Alert:
        AddState(set, ATK_STATE_ACTIVE, active);
        // Dialogs and alerts are both reported as modal, going by the role alone.
        AddState(set, ATK_STATE_MODAL, description.role != ControlRole::Window);
        return set;
    default:
        break;
    }
    AddState(set, ATK_STATE_FOCUSABLE, description.focusable);
    AddState(set, ATK_STATE_FOCUSED, description.focusable && active && window.HasFocus());
    AddState(set, ATK_STATE_DEFAULT, description.isDefault);
    AddState(set, ATK_STATE_EXPANDABLE, description.expandable);
    AddState(set, ATK_STATE_EXPANDED, description.expanded);
    if (description.role == ControlRole::Entry) {
        // An entry carries exactly one of EDITABLE and READ_ONLY.
        AddState(set, ATK_STATE_EDITABLE, description.editable);
        AddState(set, ATK_STATE_READ_ONLY, !description.editable);
        AddState(set, ATK_STATE_SINGLE_LINE, true);
    }
    if (description.role == ControlRole::Label || description.role == ControlRole::Document)
        AddState(set, ATK_STATE_MULTI_LINE, true);
    return set;
}

AtkRelationSet* RefRelationSet(AtkObject* object)
{
    AtkRelationSet* set = atk_relation_set_new();
    Node& node = NodeOf(object);
    AccessibleTree* tree = AccessibleTree::Current();
    // Relations join whole windows, so items and drop-down lists get an empty set. The caller owns
    // the set in either case.
    if (IsWindowGone(node) || node.part != kWholeWindow || !tree)
        return set;
    const auto add = [set, tree](AtkRelationType type, const std::vector<CWnd*>& windows) {
        if (windows.empty())
            return;
        std::vector<AtkObject*> targets;
        // ObjectFor creates the target's object if nothing has asked for it yet, so a relation can
        // name a control that was not visited before.
        for (CWnd* window : windows)
            targets.push_back(tree->ObjectFor(window));
        AtkRelation* relation = atk_relation_new(targets.data(), static_cast<gint>(targets.size()), type);
        atk_relation_set_add(set, relation);
        // The set took its own reference when the relation was added, so ours is dropped.
        g_object_unref(relation);
    };
    // The link is told from both ends: a label names its targets here, and a control names its
    // label below.
    add(ATK_RELATION_LABEL_FOR, LabelTargets(*node.window));
    if (CWnd* label = LabelOf(*node.window))
        add(ATK_RELATION_LABELLED_BY, {label});
    return set;
}

AtkAttributeSet* GetAttributes(AtkObject*) { return nullptr; }

// AtkWindow has signals but no methods to fill in. Implementing the interface is what lets the
// object emit them.
void InitWindow(AtkWindowIface*) {}

// The base type and its subtypes.

void InstanceInit(GTypeInstance* instance, gpointer)
{
    // GObject allocates the instance as zeroed memory and runs no C++ constructors, so the Node
    // with its strings is made separately. This also runs for instances of the subtypes, as
    // GObject calls the base type's init first.
    reinterpret_cast<WinliteAccessible*>(instance)->node = new Node;
}

GObjectClass* g_baseParentClass = nullptr;

void Finalize(GObject* object)
{
    delete reinterpret_cast<WinliteAccessible*>(object)->node;
    // Chaining up is required: ATK frees the name and drops its reference to the parent there.
    g_baseParentClass->finalize(object);
}

// Runs once, for the base type. The subtypes from TypeFor register no class init and inherit these
// functions, so g_baseParentClass stays ATK's own class and Finalize cannot call itself.
void ClassInit(gpointer klass, gpointer)
{
    g_baseParentClass = G_OBJECT_CLASS(g_type_class_peek_parent(klass));
    G_OBJECT_CLASS(klass)->finalize = Finalize;
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = GetName;
    atk->get_role = GetRole;
    atk->get_parent = GetParent;
    atk->get_n_children = GetChildCount;
    atk->ref_child = RefChild;
    atk->get_index_in_parent = GetIndexInParent;
    atk->ref_state_set = RefStateSet;
    atk->ref_relation_set = RefRelationSet;
    atk->get_attributes = GetAttributes;
}

GType BaseType()
{
    // A type name can be registered once per process; the static keeps the result for later calls.
    static const GType type = g_type_register_static_simple(
        ATK_TYPE_OBJECT, "WinliteAccessible", sizeof(WinliteAccessibleClass), ClassInit, sizeof(WinliteAccessible),
        InstanceInit, GTypeFlags(0));
    return type;
}

template <typename Iface>
void AddInterface(GType type, GType interfaceType, void (*init)(Iface*))
{
    // The step through void (*)() avoids compiler warnings about a cast between unlike function
    // types.
    const GInterfaceInfo info{reinterpret_cast<GInterfaceInitFunc>(reinterpret_cast<void (*)()>(init)), nullptr,
                              nullptr};
    g_type_add_interface_static(type, interfaceType, &info);
}

// Types are made on demand, one per combination of interfaces. The first entry asks for 13, which
// registers "WinliteAccessible13" and stores it in slot 13; the next entry finds it there. A zero
// slot means not registered yet.
GType TypeFor(unsigned interfaces)
{
    static std::array<GType, 64> types{};
    // A reference, so that the assignment below fills the table.
    GType& type = types[interfaces];
    if (type)
        return type;
    const std::string name = "WinliteAccessible" + std::to_string(interfaces);
    type = g_type_register_static_simple(BaseType(), name.c_str(), sizeof(WinliteAccessibleClass), nullptr,
                                         sizeof(WinliteAccessible), nullptr, GTypeFlags(0));
    // The interfaces are added before the type is returned, and so before its first instance
    // exists.
    if (interfaces & kComponent)
        AddInterface(type, ATK_TYPE_COMPONENT, InitComponent);
    if (interfaces & kAction)
        AddInterface(type, ATK_TYPE_ACTION, InitAction);
    if (interfaces & kText)
        AddInterface(type, ATK_TYPE_TEXT, InitText);
    if (interfaces & kEditableText)
        AddInterface(type, ATK_TYPE_EDITABLE_TEXT, InitEditableText);
    if (interfaces & kSelection)
        AddInterface(type, ATK_TYPE_SELECTION, InitSelection);
    if (interfaces & kWindow)
        AddInterface(type, ATK_TYPE_WINDOW, InitWindow);
    return type;
}

// The application.

const char* ApplicationName(AtkObject* object)
{
    const CWinApp* app = AfxGetApp();
    std::string name = app && app->m_pszAppName.IsSet() ? Utf8(CString(app->m_pszAppName)) : "";
    // The program name stands in when the application has no name; if that is missing too, the
    // name is empty. The string is owned as in GetName.
    if (name.empty() && g_get_prgname())
        name = g_get_prgname();
    g_free(object->name);
    object->name = g_strdup(name.c_str());
    return object->name;
}

AtkRole ApplicationRole(AtkObject*) { return ATK_ROLE_APPLICATION; }

gint ApplicationChildCount(AtkObject*)
{
    AccessibleTree* tree = AccessibleTree::Current();
    return tree ? static_cast<gint>(tree->Windows().size()) : 0;
}

AtkObject* ApplicationChild(AtkObject*, gint index)
{
    AccessibleTree* tree = AccessibleTree::Current();
    // Callers may pass an index that is out of date, so it is checked against the current windows
    // before use.
    if (!tree || index < 0 || index >= static_cast<gint>(tree->Windows().size()))
        return nullptr;
    return ATK_OBJECT(g_object_ref(tree->ObjectFor(tree->Windows()[static_cast<std::size_t>(index)])));
}

AtkObject* NoParent(AtkObject*) { return nullptr; }

void ApplicationClassInit(gpointer klass, gpointer)
{
    AtkObjectClass* atk = ATK_OBJECT_CLASS(klass);
    atk->get_name = ApplicationName;
    atk->get_role = ApplicationRole;
    atk->get_n_children = ApplicationChildCount;
    atk->ref_child = ApplicationChild;
    atk->get_parent = NoParent;
}

GType ApplicationType()
{
    // Derived from ATK's object directly and not from BaseType, so IsOurs answers false for the
    // application. NodeOf must not be used on it, since there is no Node behind it.
    static const GType type = g_type_register_static_simple(ATK_TYPE_OBJECT, "WinliteApplication",
                                                            sizeof(AtkObjectClass), ApplicationClassInit,
                                                            sizeof(AtkObject), nullptr, GTypeFlags(0));
    return type;
}

}  // namespace

AtkObject* NewAccessible(CWnd* window, int part, AtkObject* parent)
{
    const ControlDescription description = Describe(*window);
    AtkObject* object = ATK_OBJECT(g_object_new(TypeFor(InterfacesFor(description, part)), nullptr));
    // The node is filled before TextOf is called, because TextOf finds the window through it.
    Node& node = NodeOf(object);
    node.window = window;
    node.handle = window->GetSafeHwnd();
    node.part = part;
    // The starting text is the baseline for the first text change. Parts have no text of their own
    // and start empty.
    node.lastText = part == kWholeWindow ? TextOf(object) : std::string();
    atk_object_initialize(object, nullptr);
    object->role = RoleFor(description, part);
    // Sets the accessible_parent field that GetParent answers; ATK takes its own reference to the
    // parent.
    atk_object_set_parent(object, parent);
    return object;
}

// The check accepts the subtypes too, and null gives false. The functions below rely on it before
// they touch a Node.
bool IsOurs(AtkObject* object) { return object && G_TYPE_CHECK_INSTANCE_TYPE(object, BaseType()); }

CWnd* WindowOf(AtkObject* object) { return IsOurs(object) && !IsWindowGone(NodeOf(object)) ? NodeOf(object).window : nullptr; }

// The part is still answered after the window is gone; WindowOf is the one that tells.
int PartOf(AtkObject* object) { return IsOurs(object) ? NodeOf(object).part : kWholeWindow; }

void MarkDefunct(AtkObject* object)
{
    // Cleared before the signal, so that a listener asking back already gets the DEFUNCT state.
    // The object must be one of ours, and the caller still has to release its own reference.
    NodeOf(object).window = nullptr;
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
}

// The reference points into the Node and is valid as long as the object lives.
std::string& LastText(AtkObject* object) { return NodeOf(object).lastText; }

AtkObject* NewApplication()
{
    AtkObject* application = ATK_OBJECT(g_object_new(ApplicationType(), nullptr));
    atk_object_initialize(application, nullptr);
    application->role = ATK_ROLE_APPLICATION;
    return application;
}

}  // namespace winlite::accessibility
