/*
 * Reaches through an SDL window to its X display and window, then talks to the server with plain
 * Xlib calls. The window functions of the x11 namespace first ask XWindowOf and leave without
 * effect when SDL is not showing the window by X. The setters end with XFlush, so that their
 * requests do not wait in Xlib's buffer. DotsPerInch stands apart: it takes no window and opens
 * and closes a connection of its own.
 */
#include "ui/backend/X11Display.h"

// Xlib's headers define macros (None, Bool, Status) that would clash with the layer's names,
// so they stay in the backend's X11 files.
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>

namespace winlite {

int X11ConnectionFd(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads the version to learn which struct layout the caller was built with, so it must be
    // filled in before the query.
    SDL_VERSION(&info.version);
    if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display)
        return ConnectionNumber(info.info.x11.display);
#else
    (void)window;
#endif
    return -1;
}

}  // namespace winlite

namespace winlite::x11 {
namespace {

// The Motif window manager hints: which fields are set, the functions the frame offers and
// the decorations it shows.
constexpr long kMwmHintsFunctions = 1L << 0;
constexpr long kMwmHintsDecorations = 1L << 1;
constexpr long kMwmFuncMove = 1L << 2;
constexpr long kMwmFuncMinimize = 1L << 3;
constexpr long kMwmFuncMaximize = 1L << 4;
constexpr long kMwmFuncClose = 1L << 5;
// The decorations number their bits differently from the functions: minimize is bit 3 there and
// bit 5 here, so the two sets cannot be mixed.
constexpr long kMwmDecorBorder = 1L << 1;
constexpr long kMwmDecorTitle = 1L << 3;
constexpr long kMwmDecorMenu = 1L << 4;
constexpr long kMwmDecorMinimize = 1L << 5;
constexpr long kMwmDecorMaximize = 1L << 6;

Atom Intern(Display* display, const char* name)
{
    return XInternAtom(display, name, False);
}

void SetAtom(Display* display, Window window, const char* property, const char* value, int mode)
{
    Atom atom = Intern(display, value);
    // For format 32 Xlib expects an array of C longs, even where those are 64 bits wide; an Atom
    // is an unsigned long, so its address serves as an array of one.
    XChangeProperty(display, window, Intern(display, property), XA_ATOM, 32, mode,
                    reinterpret_cast<unsigned char*>(&atom), 1);
}

// The X display and window of an SDL window; false on another kind of display.
bool XWindowOf(SDL_Window* sdlWindow, Display*& display, Window& window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(sdlWindow, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return false;
    display = info.info.x11.display;
    window = info.info.x11.window;
    return true;
}

}  // namespace

double DotsPerInch()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0;
    double dpi = 0;
    // The string belongs to Xlib, so it is turned into a number before the display is closed. Text
    // that is no number gives 0 and falls through to the screen's size.
    if (const char* resource = XGetDefault(display, "Xft", "dpi"))
        dpi = std::atof(resource);
    const int screen = DefaultScreen(display);
    // A width of 1920 pixels over 508 mm gives 1920 * 25.4 / 508 = 96. A screen that reports no
    // width in millimetres leaves the result at 0.
    if (dpi <= 0 && DisplayWidthMM(display, screen) > 0)
        dpi = DisplayWidth(display, screen) * 25.4 / DisplayWidthMM(display, screen);
    XCloseDisplay(display);
    return dpi;
}

void SetWindowType(SDL_Window* sdlWindow, bool modalDialog)
{
    Display* display = nullptr;
    Window window = 0;
    if (!XWindowOf(sdlWindow, display, window))
        return;
    SetAtom(display, window, "_NET_WM_WINDOW_TYPE",
            modalDialog ? "_NET_WM_WINDOW_TYPE_DIALOG" : "_NET_WM_WINDOW_TYPE_NORMAL", PropModeReplace);
    // Appending keeps the states already in the list, where replacing would drop them.
    if (modalDialog)
        SetAtom(display, window, "_NET_WM_STATE", "_NET_WM_STATE_MODAL", PropModeAppend);
    XFlush(display);
}

bool ClientOrigin(SDL_Window* sdlWindow, int& x, int& y)
{
    Display* display = nullptr;
    Window window = 0;
    if (!XWindowOf(sdlWindow, display, window))
        return false;
    Window child = 0;
    // Translates the window's own corner (0, 0) into root window coordinates.
    return XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) == True;
}

bool FrameExtents(SDL_Window* sdlWindow, int& left, int& top)
{
    Display* display = nullptr;
    Window window = 0;
    if (!XWindowOf(sdlWindow, display, window))
        return false;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // Asks for at most four 32-bit items from offset 0. On a false return left and top keep the
    // caller's values.
    const bool read = XGetWindowProperty(display, window, Intern(display, "_NET_FRAME_EXTENTS"), 0, 4, False,
                                         XA_CARDINAL, &type, &format, &count, &remaining, &data) == Success;
    const bool found = read && type == XA_CARDINAL && format == 32 && count == 4;
    if (found) {
        // Left, right, top, bottom, as longs whatever their size on the wire.
        const auto* extents = reinterpret_cast<const long*>(data);
        left = static_cast<int>(extents[0]);
        top = static_cast<int>(extents[2]);
    }
    // Xlib can hand back a buffer even when the type or count did not match, so it is freed on
    // both paths.
    if (data)
        XFree(data);
    return found;
}

void SetFrameActions(SDL_Window* sdlWindow, const FrameActions& actions)
{
    Display* display = nullptr;
    Window window = 0;
    if (!XWindowOf(sdlWindow, display, window))
        return;
    long functions = kMwmFuncMove;
    long decorations = kMwmDecorBorder | kMwmDecorTitle | kMwmDecorMenu;
    if (actions.minimize) {
        functions |= kMwmFuncMinimize;
        decorations |= kMwmDecorMinimize;
    }
    if (actions.maximize) {
        functions |= kMwmFuncMaximize;
        decorations |= kMwmDecorMaximize;
    }
    if (actions.close)
        functions |= kMwmFuncClose;
    // The order is flags, functions, decorations, input mode, status; the last two are not flagged
    // and so do not count. With only close set, functions is 4 + 32 = 36 and decorations 2 + 8 +
    // 16 = 26, as close has no decoration bit.
    long values[5] = {kMwmHintsFunctions | kMwmHintsDecorations, functions, decorations, 0, 0};
    const Atom motif = Intern(display, "_MOTIF_WM_HINTS");
    XChangeProperty(display, window, motif, motif, 32, PropModeReplace, reinterpret_cast<unsigned char*>(values), 5);
    XFlush(display);
}

}  // namespace winlite::x11
