/*
 * Turns window pointers into opaque handles and back through the base handle table, which stores
 * the pointers without owning the windows.
 */
#include "ui/windows/WindowRegistry.h"

namespace winlite {

HWND WindowRegistry::Add(CWnd* window)
{
    return ToOpaqueHandle<HWND>(m_handles.Add(window));
}

void WindowRegistry::Remove(HWND hwnd)
{
    m_handles.Remove(FromOpaqueHandle(hwnd));
}

CWnd* WindowRegistry::Find(HWND hwnd) const
{
    CWnd* const* window = m_handles.Find(FromOpaqueHandle(hwnd));
    return window ? *window : nullptr;
}

}  // namespace winlite
