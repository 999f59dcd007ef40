#include "ui/backend/X11ErrorFilter.h"

// Xlib's headers define macros (None, Bool, Status) that would clash with the layer's names,
// so they stay in this one file.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <unistd.h>

namespace winlite {
namespace {

// Xlib keeps one error handler per process and calls it without context, so the handler it
// replaced has to be kept here.
XErrorHandler g_defaultHandler = nullptr;
void (*g_onLostConnection)() = nullptr;
bool g_installed = false;

int FilterErrors(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    return g_defaultHandler ? g_defaultHandler(display, error) : 0;
}

// Xlib's own handler calls exit(), whose handlers close the display through the lost
// connection and wait on it for ever, spinning.
int EndOnLostConnection(Display*)
{
    static const char message[] = "winlite: the connection to the display was lost\n";
    (void)!::write(2, message, sizeof message - 1);
    if (g_onLostConnection)
        g_onLostConnection();
    ::_exit(1);
}

}  // namespace

void InstallX11ErrorFilter(void (*onLostConnection)())
{
    g_onLostConnection = onLostConnection;
    if (g_installed)
        return;
    g_installed = true;
    g_defaultHandler = XSetErrorHandler(FilterErrors);
    XSetIOErrorHandler(EndOnLostConnection);
}

}  // namespace winlite
