#include "accessibility/AccessibleObject.h"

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
namespace {

// What an object holds besides ATK's own fields. Plain data, made in init and freed in
// finalize: GObject owns the instance.
struct Node {
    CWnd* window = nullptr;
    HWND handle = nullptr;  // stale once the window is gone, even if another takes its place
    int part = kWholeWindow;
    std::string lastText;
    std::string keybinding;  // ATK hands it out without a reference
};

struct WinliteAccessible {
    AtkObject parent;
    Node* node;
};

struct WinliteAccessibleClass {
    AtkObjectClass parentClass;
};

Node& NodeOf(AtkObject* object) { return *reinterpret_cast<WinliteAccessible*>(object)->node; }

// The interfaces an object implements.
enum Interface : unsigned {
    kComponent = 1,
    kAction = 2,
    kText = 4,
    kEditableText = 8,
    kSelection = 16,
    kWindow = 32,
};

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
    return Describe(*node.window);
}

std::string Utf8(const CString& ansi) { return AnsiToUtf8(ansi.View()); }

// The text an object's Text interface shows: an entry's or a label's text, the document.
std::string TextOf(AtkObject* object)
{
    const ControlDescription description = DescriptionOf(object);
    const bool typed = description.role == ControlRole::Entry || description.role == ControlRole::Document;
    return Utf8(typed ? description.text : description.name);
}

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
        break;
    }
    return ATK_ROLE_UNKNOWN;
}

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
    g_free(object->name);
    object->name = g_strdup(name.c_str());
    return object->name;
}

AtkRole GetRole(AtkObject* object)
{
    return RoleFor(DescriptionOf(object), NodeOf(object).part);
}

AtkObject* GetParent(AtkObject* object) { return object->accessible_parent; }

gint GetChildCount(AtkObject* object)
{
    AccessibleTree* tree = AccessibleTree::Current();
    return tree ? tree->ChildCount(object) : 0;
}

AtkObject* RefChild(AtkObject* object, gint index)
{
    AccessibleTree* tree = AccessibleTree::Current();
    AtkObject* child = tree ? tree->Child(object, index) : nullptr;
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
    const bool visible = window.State().visible && topLevelShown;
    AddState(set, ATK_STATE_VISIBLE, visible);
    AddState(set, ATK_STATE_SHOWING, visible);
    const bool active = desktop.ActiveWindow() == topLevel;

    if (node.part >= 0) {
        AddState(set, ATK_STATE_SELECTABLE, true);
        AddState(set, ATK_STATE_SELECTED, node.part == description.selected);
        AddState(set, ATK_STATE_FOCUSABLE, true);
        AddState(set, ATK_STATE_FOCUSED, node.part == description.selected && active && window.HasFocus());
        return set;
    }
    if (node.part == kDropDownItems)
        return set;

    switch (description.role) {
    case ControlRole::Window:
    case ControlRole::Dialog:
    case ControlRole::Alert:
        AddState(set, ATK_STATE_ACTIVE, active);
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
    if (IsWindowGone(node) || node.part != kWholeWindow || !tree)
        return set;
    const auto add = [set, tree](AtkRelationType type, const std::vector<CWnd*>& windows) {
        if (windows.empty())
            return;
        std::vector<AtkObject*> targets;
        for (CWnd* window : windows)
            targets.push_back(tree->ObjectFor(window));
        AtkRelation* relation = atk_relation_new(targets.data(), static_cast<gint>(targets.size()), type);
        atk_relation_set_add(set, relation);
        g_object_unref(relation);
    };
    add(ATK_RELATION_LABEL_FOR, LabelTargets(*node.window));
    if (CWnd* label = LabelOf(*node.window))
        add(ATK_RELATION_LABELLED_BY, {label});
    return set;
}

AtkAttributeSet* GetAttributes(AtkObject*) { return nullptr; }

// AtkComponent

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

void InitComponent(AtkComponentIface* iface)
{
    iface->get_extents = GetExtents;
    iface->get_layer = GetLayer;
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

void InitAction(AtkActionIface* iface)
{
    iface->get_n_actions = GetActionCount;
    iface->get_name = GetActionName;
    iface->get_keybinding = GetKeybinding;
    iface->do_action = DoAction;
}

// AtkText. Offsets count characters; the text is one line for an entry, and a label's text is
// read as one line too (Orca reads lines through get_text_at_offset).

glong Length(const std::string& text) { return g_utf8_strlen(text.c_str(), -1); }

char* Slice(const std::string& text, gint start, gint end)
{
    const glong length = Length(text);
    if (end < 0 || end > length)
        end = static_cast<gint>(length);
    start = std::clamp<gint>(start, 0, end);
    return g_utf8_substring(text.c_str(), start, end);
}

gchar* GetText(AtkText* text, gint start, gint end) { return Slice(TextOf(ATK_OBJECT(text)), start, end); }

gint GetCharacterCount(AtkText* text) { return static_cast<gint>(Length(TextOf(ATK_OBJECT(text)))); }

gunichar GetCharacterAt(AtkText* text, gint offset)
{
    const std::string all = TextOf(ATK_OBJECT(text));
    if (offset < 0 || offset >= Length(all))
        return 0;
    return g_utf8_get_char(g_utf8_offset_to_pointer(all.c_str(), offset));
}

gint GetCaretOffset(AtkText* text)
{
    const ControlDescription description = DescriptionOf(ATK_OBJECT(text));
    return description.caret < 0 ? 0 : description.caret;
}

bool IsWordCharacter(gunichar c) { return g_unichar_isalnum(c) || c == '_'; }

// The [start, end) of the word around `offset`, its following spaces included (ATK's
// word-start boundary).
std::pair<gint, gint> WordAround(const std::u32string& chars, gint offset)
{
    const gint length = static_cast<gint>(chars.size());
    gint start = std::clamp<gint>(offset, 0, length);
    while (start > 0 && IsWordCharacter(chars[static_cast<std::size_t>(start - 1)]))
        --start;
    gint end = start;
    while (end < length && IsWordCharacter(chars[static_cast<std::size_t>(end)]))
        ++end;
    while (end < length && !IsWordCharacter(chars[static_cast<std::size_t>(end)]))
        ++end;
    return {start, end};
}

std::u32string Characters(const std::string& text)
{
    std::u32string chars;
    for (const char* p = text.c_str(); *p; p = g_utf8_next_char(p))
        chars.push_back(g_utf8_get_char(p));
    return chars;
}

// The [start, end) of the line around `offset`, its line break included.
std::pair<gint, gint> LineAround(const std::u32string& chars, gint offset)
{
    const gint length = static_cast<gint>(chars.size());
    gint start = std::clamp<gint>(offset, 0, length);
    while (start > 0 && chars[static_cast<std::size_t>(start - 1)] != U'\n')
        --start;
    gint end = std::clamp<gint>(offset, 0, length);
    while (end < length && chars[static_cast<std::size_t>(end)] != U'\n')
        ++end;
    return {start, std::min(end + 1, length)};
}

enum class TextUnit { Character, Word, Line };

gchar* TextAround(AtkText* text, gint offset, TextUnit unit, gint* start, gint* end)
{
    const std::string all = TextOf(ATK_OBJECT(text));
    const std::u32string chars = Characters(all);
    const gint length = static_cast<gint>(chars.size());
    switch (unit) {
    case TextUnit::Character:
        *start = std::clamp<gint>(offset, 0, length);
        *end = std::min(*start + 1, length);
        break;
    case TextUnit::Word:
        std::tie(*start, *end) = WordAround(chars, offset);
        break;
    case TextUnit::Line:
        std::tie(*start, *end) = LineAround(chars, offset);
        break;
    }
    return Slice(all, *start, *end);
}

// Sentences and paragraphs are read as lines: each line of a text is a paragraph of its own.
gchar* GetTextAtOffset(AtkText* text, gint offset, AtkTextBoundary boundary, gint* start, gint* end)
{
    switch (boundary) {
    case ATK_TEXT_BOUNDARY_CHAR:
        return TextAround(text, offset, TextUnit::Character, start, end);
    case ATK_TEXT_BOUNDARY_WORD_START:
    case ATK_TEXT_BOUNDARY_WORD_END:
        return TextAround(text, offset, TextUnit::Word, start, end);
    default:
        return TextAround(text, offset, TextUnit::Line, start, end);
    }
}

gchar* GetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start, gint* end)
{
    switch (granularity) {
    case ATK_TEXT_GRANULARITY_CHAR:
        return TextAround(text, offset, TextUnit::Character, start, end);
    case ATK_TEXT_GRANULARITY_WORD:
        return TextAround(text, offset, TextUnit::Word, start, end);
    default:
        return TextAround(text, offset, TextUnit::Line, start, end);
    }
}

// One run over the whole text: a run of (0, 0) makes a reader read nothing.
AtkAttributeSet* GetRunAttributes(AtkText* text, gint, gint* start, gint* end)
{
    *start = 0;
    *end = GetCharacterCount(text);
    return nullptr;
}

gint GetSelectionCount(AtkText* text)
{
    const ControlDescription description = DescriptionOf(ATK_OBJECT(text));
    return description.selectionStart != description.selectionEnd ? 1 : 0;
}

gchar* GetSelection(AtkText* text, gint index, gint* start, gint* end)
{
    const ControlDescription description = DescriptionOf(ATK_OBJECT(text));
    *start = *end = 0;
    if (index != 0 || description.selectionStart == description.selectionEnd)
        return nullptr;
    *start = description.selectionStart;
    *end = description.selectionEnd;
    return Slice(Utf8(description.text), *start, *end);
}

gboolean SetSelection(AtkText* text, gint index, gint start, gint end)
{
    Node& node = NodeOf(ATK_OBJECT(text));
    if (index != 0 || IsWindowGone(node))
        return FALSE;
    return QueueSelection(*node.window, start, end) ? TRUE : FALSE;
}

gboolean AddSelection(AtkText* text, gint start, gint end) { return SetSelection(text, 0, start, end); }

gboolean SetCaretOffset(AtkText* text, gint offset) { return SetSelection(text, 0, offset, offset); }

void InitText(AtkTextIface* iface)
{
    iface->get_text = GetText;
    iface->get_character_count = GetCharacterCount;
    iface->get_character_at_offset = GetCharacterAt;
    iface->get_caret_offset = GetCaretOffset;
    iface->get_text_at_offset = GetTextAtOffset;
    iface->get_string_at_offset = GetStringAtOffset;
    iface->get_run_attributes = GetRunAttributes;
    iface->get_n_selections = GetSelectionCount;
    iface->get_selection = GetSelection;
    iface->set_selection = SetSelection;
    iface->add_selection = AddSelection;
    iface->set_caret_offset = SetCaretOffset;
}

// AtkEditableText: changes reach the edit as typing would, queued.

void SetTextContents(AtkEditableText* text, const gchar* contents)
{
    Node& node = NodeOf(ATK_OBJECT(text));
    if (!IsWindowGone(node))
        SetText(*node.window, contents ? contents : "");
}

void InsertText(AtkEditableText* text, const gchar* inserted, gint length, gint* position)
{
    std::string all = TextOf(ATK_OBJECT(text));
    const gint at = std::clamp<gint>(*position, 0, static_cast<gint>(Length(all)));
    const std::string piece(inserted, length < 0 ? std::strlen(inserted) : static_cast<std::size_t>(length));
    all.insert(static_cast<std::size_t>(g_utf8_offset_to_pointer(all.c_str(), at) - all.c_str()), piece);
    *position = at + static_cast<gint>(Length(piece));
    SetTextContents(text, all.c_str());
}

void DeleteText(AtkEditableText* text, gint start, gint end)
{
    const std::string all = TextOf(ATK_OBJECT(text));
    char* before = Slice(all, 0, start);
    char* after = Slice(all, end, -1);
    SetTextContents(text, (std::string(before) + after).c_str());
    g_free(before);
    g_free(after);
}

void InitEditableText(AtkEditableTextIface* iface)
{
    iface->set_text_contents = SetTextContents;
    iface->insert_text = InsertText;
    iface->delete_text = DeleteText;
}

// AtkSelection: the chosen item of a list or a drop-down list.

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

void InitSelection(AtkSelectionIface* iface)
{
    iface->get_selection_count = GetSelectedCount;
    iface->ref_selection = RefSelection;
    iface->is_child_selected = IsChildSelected;
    iface->add_selection = AddSelectionItem;
}

void InitWindow(AtkWindowIface*) {}

// The base type and its subtypes.

void InstanceInit(GTypeInstance* instance, gpointer)
{
    reinterpret_cast<WinliteAccessible*>(instance)->node = new Node;
}

GObjectClass* g_baseParentClass = nullptr;

void Finalize(GObject* object)
{
    delete reinterpret_cast<WinliteAccessible*>(object)->node;
    g_baseParentClass->finalize(object);
}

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
    static const GType type = g_type_register_static_simple(
        ATK_TYPE_OBJECT, "WinliteAccessible", sizeof(WinliteAccessibleClass), ClassInit, sizeof(WinliteAccessible),
        InstanceInit, GTypeFlags(0));
    return type;
}

template <typename Iface>
void AddInterface(GType type, GType interfaceType, void (*init)(Iface*))
{
    const GInterfaceInfo info{reinterpret_cast<GInterfaceInitFunc>(reinterpret_cast<void (*)()>(init)), nullptr,
                              nullptr};
    g_type_add_interface_static(type, interfaceType, &info);
}

GType TypeFor(unsigned interfaces)
{
    static std::array<GType, 64> types{};
    GType& type = types[interfaces];
    if (type)
        return type;
    const std::string name = "WinliteAccessible" + std::to_string(interfaces);
    type = g_type_register_static_simple(BaseType(), name.c_str(), sizeof(WinliteAccessibleClass), nullptr,
                                         sizeof(WinliteAccessible), nullptr, GTypeFlags(0));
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
    Node& node = NodeOf(object);
    node.window = window;
    node.handle = window->GetSafeHwnd();
    node.part = part;
    node.lastText = part == kWholeWindow ? TextOf(object) : std::string();
    atk_object_initialize(object, nullptr);
    object->role = RoleFor(description, part);
    atk_object_set_parent(object, parent);
    return object;
}

bool IsOurs(AtkObject* object) { return object && G_TYPE_CHECK_INSTANCE_TYPE(object, BaseType()); }

CWnd* WindowOf(AtkObject* object) { return IsOurs(object) && !IsWindowGone(NodeOf(object)) ? NodeOf(object).window : nullptr; }

int PartOf(AtkObject* object) { return IsOurs(object) ? NodeOf(object).part : kWholeWindow; }

void MarkDefunct(AtkObject* object)
{
    NodeOf(object).window = nullptr;
    atk_object_notify_state_change(object, ATK_STATE_DEFUNCT, TRUE);
}

std::string& LastText(AtkObject* object) { return NodeOf(object).lastText; }

AtkObject* NewApplication()
{
    AtkObject* application = ATK_OBJECT(g_object_new(ApplicationType(), nullptr));
    atk_object_initialize(application, nullptr);
    application->role = ATK_ROLE_APPLICATION;
    return application;
}

}  // namespace winlite::accessibility
