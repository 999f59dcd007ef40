#pragma once
// The program's windows as accessible objects: the application at the root, its windows on
// the screen below it, their controls below them. Objects are made when the bridge or an
// event first needs them and dropped when their window goes away.

#include "accessibility/AccessibleObject.h"

#include <map>
#include <utility>
#include <vector>

namespace winlite::accessibility {

class AccessibleTree {
public:
    AccessibleTree();
    ~AccessibleTree();
    AccessibleTree(const AccessibleTree&) = delete;
    AccessibleTree& operator=(const AccessibleTree&) = delete;

    // The one tree of the running program (the bridge's callbacks carry no context of ours).
    static AccessibleTree* Current();

    AtkObject* Root() const { return m_root; }
    // The object of a window or a part of it, made on first use (the tree keeps the reference).
    AtkObject* ObjectFor(CWnd* window, int part = kWholeWindow);
    // The object if it was made already, else nullptr.
    AtkObject* Existing(CWnd* window, int part = kWholeWindow) const;

    // The top-level windows the application shows, in the order they appeared.
    const std::vector<CWnd*>& Windows() const { return m_windows; }
    // The children an object has: a window's controls, a list's items.
    int ChildCount(AtkObject* object) const;
    AtkObject* Child(AtkObject* object, int index);
    int IndexInParent(AtkObject* object) const;

    // A top-level window came on the screen or left it (the application's children change).
    void AddWindow(CWnd* window);
    void RemoveWindow(CWnd* window);
    // The window is gone: its objects and those of its parts become defunct and are dropped.
    void Forget(CWnd* window);
    // A list's items changed: the objects of items past `count` are dropped.
    void TrimItems(CWnd* window, int count);

private:
    using Key = std::pair<CWnd*, int>;
    AtkObject* ParentFor(CWnd* window, int part);

    AtkObject* m_root = nullptr;
    std::vector<CWnd*> m_windows;
    std::map<Key, AtkObject*> m_objects;
};

}  // namespace winlite::accessibility
