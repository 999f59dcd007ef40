/*
 * Keeps the accessible objects of the program's windows and their parts, and answers how they hang
 * together. Objects are made on first request by ObjectFor, parents first, and m_objects holds one
 * reference to each until the window is forgotten, its list shrinks or the tree ends. m_windows
 * lists the top-level windows in the order they were added, which gives their index under the
 * root. Child, ChildCount and IndexInParent read the live windows and must agree with ParentFor.
 */
#include "accessibility/AccessibleTree.h"

#include "accessibility/Description.h"
#include "ui/windows/Wnd.h"

#include <algorithm>

namespace winlite::accessibility {
namespace {

// ATK's callbacks carry no pointer to the tree, so they reach it here. There is room for one tree
// at a time.
AccessibleTree* g_current = nullptr;

bool IsTopLevel(const CWnd& window) { return (window.GetStyle() & WS_CHILD) == 0; }

// What holds an object's children: a window's controls, or a list's items.
enum class Holds { Controls, Items, ItemList, Nothing };

// A combo box has one child, its list, and the items are children of that list; a plain list box
// holds its items directly.
Holds WhatItHolds(CWnd& window, int part)
{
    if (part >= 0)
        return Holds::Nothing;
    if (part == kDropDownItems)
        return Holds::Items;
    switch (window.Describe().role) {
    case ControlRole::ComboBox:
        return Holds::ItemList;
    case ControlRole::ListBox:
    case ControlRole::List:
        return Holds::Items;
    default:
        return Holds::Controls;
    }
}

}  // namespace

AccessibleTree::AccessibleTree() : m_root(NewApplication()) { g_current = this; }

AccessibleTree::~AccessibleTree()
{
    // Cleared first: MarkDefunct sends signals, and a listener that asks back then finds no tree
    // instead of one being taken apart.
    g_current = nullptr;
    for (auto& [key, object] : m_objects) {
        MarkDefunct(object);
        g_object_unref(object);
    }
    g_object_unref(m_root);
}

AccessibleTree* AccessibleTree::Current() { return g_current; }

AtkObject* AccessibleTree::Existing(CWnd* window, int part) const
{
    const auto found = m_objects.find(Key{window, part});
    return found == m_objects.end() ? nullptr : found->second;
}

AtkObject* AccessibleTree::ObjectFor(CWnd* window, int part)
{
    if (AtkObject* existing = Existing(window, part))
        return existing;
    // Recurses upward until the root. For an item of a combo box in a dialog, this makes the
    // dialog, the combo box, its list and then the item.
    AtkObject* parent = ParentFor(window, part);
    AtkObject* object = NewAccessible(window, part, parent);
    // The reference from NewAccessible passes to the map; callers get a borrowed pointer.
    m_objects.emplace(Key{window, part}, object);
    return object;
}

AtkObject* AccessibleTree::ParentFor(CWnd* window, int part)
{
    if (part >= 0 && window->Describe().role == ControlRole::ComboBox)
        return ObjectFor(window, kDropDownItems);
    if (part != kWholeWindow)
        return ObjectFor(window);
    // A window without WS_CHILD goes below the root even if GetParent answers a window.
    if (IsTopLevel(*window) || !window->GetParent())
        return m_root;
    return ObjectFor(window->GetParent());
}

int AccessibleTree::ChildCount(AtkObject* object) const
{
    CWnd* window = WindowOf(object);
    if (!window)
        return 0;
    switch (WhatItHolds(*window, PartOf(object))) {
    case Holds::Controls:
        return static_cast<int>(window->State().children.size());
    case Holds::Items:
        return static_cast<int>(window->Describe().items.size());
    case Holds::ItemList:
        return 1;
    case Holds::Nothing:
        break;
    }
    return 0;
}

AtkObject* AccessibleTree::Child(AtkObject* object, int index)
{
    CWnd* window = WindowOf(object);
    // ChildCount covers the upper bound for each kind of holder, so the indexing below stays in
    // range.
    if (!window || index < 0 || index >= ChildCount(object))
        return nullptr;
    switch (WhatItHolds(*window, PartOf(object))) {
    case Holds::Controls:
        return ObjectFor(window->State().children[static_cast<std::size_t>(index)]);
    case Holds::Items:
        return ObjectFor(window, index);
    case Holds::ItemList:
        return ObjectFor(window, kDropDownItems);
    case Holds::Nothing:
        break;
    }
    return nullptr;
}

int AccessibleTree::IndexInParent(AtkObject* object) const
{
    CWnd* window = WindowOf(object);
    const int part = PartOf(object);
    if (!window)
        return -1;
    // An item's part is its index, so no search is needed.
    if (part >= 0)
        return part;
    if (part == kDropDownItems)
        return 0;
    if (IsTopLevel(*window) || !window->GetParent()) {
        const auto at = std::find(m_windows.begin(), m_windows.end(), window);
        // A top-level window that was not added, or was removed, has no index.
        return at == m_windows.end() ? -1 : static_cast<int>(at - m_windows.begin());
    }
    const auto& siblings = window->GetParent()->State().children;
    const auto at = std::find(siblings.begin(), siblings.end(), window);
    return at == siblings.end() ? -1 : static_cast<int>(at - siblings.begin());
}

void AccessibleTree::AddWindow(CWnd* window)
{
    if (std::find(m_windows.begin(), m_windows.end(), window) != m_windows.end())
        return;
    // Added before the signal, so the new index is size - 1 and a listener that asks for that
    // child finds it.
    m_windows.push_back(window);
    g_signal_emit_by_name(m_root, "children-changed::add", static_cast<guint>(m_windows.size() - 1),
                          ObjectFor(window));
}

void AccessibleTree::RemoveWindow(CWnd* window)
{
    const auto at = std::find(m_windows.begin(), m_windows.end(), window);
    if (at == m_windows.end())
        return;
    // Taken before the erase, since the signal must tell the position the window had.
    const auto index = static_cast<guint>(at - m_windows.begin());
    m_windows.erase(at);
    // Existing and not ObjectFor: a window on its way out gets no new object.
    if (AtkObject* object = Existing(window))
        g_signal_emit_by_name(m_root, "children-changed::remove", index, object);
}

void AccessibleTree::Forget(CWnd* window)
{
    // Must come before the loop, because the removal signal needs the window's object to be still
    // in the map.
    RemoveWindow(window);
    for (auto at = m_objects.begin(); at != m_objects.end();) {
        if (at->first.first == window) {
            MarkDefunct(at->second);
            g_object_unref(at->second);
            at = m_objects.erase(at);
        } else {
            ++at;
        }
    }
}

void AccessibleTree::TrimItems(CWnd* window, int count)
{
    // Relies on keys sorted by window, then part. With a count of 3, parts 3 and up go, while 0 to
    // 2 and the negative parts, which sort before them, stay.
    for (auto at = m_objects.lower_bound(Key{window, count}); at != m_objects.end() && at->first.first == window;) {
        MarkDefunct(at->second);
        g_object_unref(at->second);
        at = m_objects.erase(at);
    }
}

}  // namespace winlite::accessibility
