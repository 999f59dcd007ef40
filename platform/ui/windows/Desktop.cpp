// The desktop's instance and its display.

#include "ui/windows/Desktop.h"

#include "ui/input/KeyboardState.h"
#include "ui/windows/PaintContext.h"

namespace winlite {

Desktop::Desktop() = default;

// Defined here because destroying m_paint needs the complete PaintResources, which the header only
// declares.
Desktop::~Desktop() = default;

Desktop& Desktop::Instance()
{
    static Desktop desktop;
    return desktop;
}

DisplayBackend& Desktop::Backend()
{
    if (!m_backend)
        throw NoDisplay();
    return *m_backend;
}

void Desktop::SetBackend(std::unique_ptr<DisplayBackend> backend)
{
    m_backend = std::move(backend);
    // Messages, timers and held keys from the old display must not reach the new one.
    m_posted.clear();
    m_timers.clear();
    m_active = nullptr;
    m_capture = nullptr;
    Keyboard().Reset();
}

}  // namespace winlite
