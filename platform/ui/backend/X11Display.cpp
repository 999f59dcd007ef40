#include "ui/backend/X11Display.h"

// SDL's window-manager header brings Xlib's macros along; they stay in this file.
#include <SDL.h>
#include <SDL_syswm.h>

namespace winlite {

int X11ConnectionFd(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
        return ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
    return -1;
}

}  // namespace winlite
