#include "ui/backend/X11ErrorFilter.h"

#include <SDL.h>
// Xlib's headers define macros (None, Bool, Status) that would clash with the layer's names,
// so they stay in this one file.
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstring>

namespace winlite {
namespace {

// Xlib keeps one error handler per process and calls it without context, so the previous one
// has to be kept here.
XErrorHandler g_previousHandler = nullptr;

int FilterErrors(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    return g_previousHandler ? g_previousHandler(display, error) : 0;
}

}  // namespace

void InstallX11ErrorFilter()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0 || g_previousHandler)
        return;
    g_previousHandler = XSetErrorHandler(FilterErrors);
}

}  // namespace winlite
