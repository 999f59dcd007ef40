#pragma once
// Every window that exists, children included, by its handle. A handle is a value of the
// base handle table: registered when the window is made, released when it goes away, so a
// stale handle finds nothing, also after its slot or its object's address is used again.

#include "base/HandleTable.h"
#include "ui/windows/WinTypes.h"

#include <cstddef>

class CWnd;

namespace winlite {

class WindowRegistry {
public:
    // The new window's handle; nullptr when the table is full.
    HWND Add(CWnd* window);
    // The handle names nothing from now on.
    void Remove(HWND hwnd);
    // The window a live handle names; nullptr for a stale or null handle.
    CWnd* Find(HWND hwnd) const;
    bool Contains(HWND hwnd) const { return Find(hwnd) != nullptr; }
    std::size_t Count() const { return m_handles.Count(); }

private:
    HandleTable<CWnd*> m_handles;
};

}  // namespace winlite
