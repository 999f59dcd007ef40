/*
 * Keeps the one process-wide window event listener and passes each reported event to it directly,
 * before the report returns.
 */
#include "ui/windows/WindowEvents.h"

namespace winlite {
namespace {

WindowEventListener& Listener()
{
    static WindowEventListener listener = nullptr;
    return listener;
}

}  // namespace

void SetWindowEventListener(WindowEventListener listener) { Listener() = listener; }

void ReportWindowEvent(CWnd& window, WindowEvent event)
{
    if (Listener())
        Listener()(window, event);
}

}  // namespace winlite
