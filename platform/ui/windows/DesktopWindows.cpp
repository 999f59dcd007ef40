// The desktop's windows: the registry of handles, the top-level windows in their order, and
// which one is active.

#include "ui/windows/Desktop.h"

#include "ui/windows/WindowEvents.h"

#include <algorithm>

namespace winlite {

void Desktop::AddTopLevel(CWnd* window)
{
    m_topLevels.insert(m_topLevels.begin(), window);
}

void Desktop::RemoveTopLevel(CWnd* window)
{
    std::erase(m_topLevels, window);
}

void Desktop::Activate(CWnd* window)
{
    // A popup never takes the keyboard from the window that has it.
    if (window && window->State().popup)
        return;
    if (window == m_active) {
        // Another program's window may have taken the display's keyboard meanwhile (the help
        // viewer, which closes without handing it back where no window manager does so).
        if (window && window->State().surface && window->State().visible)
            window->State().surface->Raise();
        return;
    }
    CWnd* previous = m_active;
    m_active = window;
    if (previous && IsWindow(previous->GetSafeHwnd()))
        ReportWindowEvent(*previous, WindowEvent::Deactivated);
    if (!window)
        return;
    ReportWindowEvent(*window, WindowEvent::Activated);
    auto it = std::find(m_topLevels.begin(), m_topLevels.end(), window);
    if (it != m_topLevels.end())
        std::rotate(m_topLevels.begin(), it, it + 1);
    if (window->State().surface && window->State().visible)
        window->State().surface->Raise();
    window->Invalidate();
}

CWnd* Desktop::FindByBackendId(std::uint32_t id) const
{
    for (CWnd* window : m_topLevels) {
        if (window->State().surface && window->State().surface->Id() == id)
            return window;
    }
    return nullptr;
}

void Desktop::ForgetWindow(CWnd* window)
{
    const HWND hwnd = window->m_hWnd;
    m_windows.Remove(hwnd);
    std::erase_if(m_posted, [hwnd](const MSG& msg) { return msg.hwnd == hwnd; });
    std::erase_if(m_timers, [hwnd](const Timer& timer) { return timer.window == hwnd; });
    if (m_capture == window)
        m_capture = nullptr;
    if (m_active == window)
        m_active = nullptr;
    RemoveTopLevel(window);
    // The windows it owned outlive it without an owner, so none points to what may be freed.
    for (CWnd* owned : m_topLevels) {
        if (owned->State().parent == window)
            owned->State().parent = nullptr;
    }
}

}  // namespace winlite
