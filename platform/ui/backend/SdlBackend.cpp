#include "ui/backend/SdlBackend.h"

#include "ui/backend/DisplayScale.h"
#include "ui/backend/SdlEventTranslator.h"
#include "ui/backend/SdlEventWait.h"
#include "ui/backend/SdlWindow.h"
#include "ui/backend/X11Display.h"
#include "ui/backend/X11ErrorFilter.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace winlite {
namespace {

constexpr int kNoPosition = SDL_WINDOWPOS_UNDEFINED;

// Whether a display can be reached: a program without one says so rather than run unseen.
bool DisplayIsReachable()
{
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const char* value = std::getenv(name); value && *value)
            return true;
    }
    return false;
}

class SdlBackend : public DisplayBackend {
public:
    explicit SdlBackend(int scale) : m_scale(scale), m_translator(scale) {}
    ~SdlBackend() override
    {
        for (SDL_Cursor* cursor : {m_arrow, m_waitCursor}) {
            if (cursor)
                SDL_FreeCursor(cursor);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }

    std::unique_ptr<BackendWindow> CreateWindow(int width, int height) override
    {
        return Create(width, height, SDL_WINDOW_HIDDEN, false);
    }

    // A popup menu window: on X it bypasses the window manager, so it has no frame, stays
    // where it is put and leaves the keyboard with the window that has it.
    std::unique_ptr<BackendWindow> CreatePopupWindow(int width, int height) override
    {
        return Create(width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU, true);
    }

    SIZE ScreenSize() const override
    {
        SDL_Rect bounds{0, 0, 1024, 768};
        if (SDL_GetDisplayBounds(0, &bounds) != 0)
            bounds = SDL_Rect{0, 0, 1024, 768};
        return SIZE{bounds.w / m_scale, bounds.h / m_scale};
    }

    std::uint64_t NowMs() override { return SDL_GetTicks64(); }

    void PollInput(InputSink& sink) override
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            m_translator.Translate(event, sink);
    }

    void WaitForEvents(std::optional<std::uint64_t> deadlineMs, std::span<pollfd> files) override
    {
        int timeout = -1;
        if (deadlineMs) {
            const std::uint64_t now = NowMs();
            timeout = *deadlineMs > now ? static_cast<int>(*deadlineMs - now) : 0;
        }
        m_wait.Wait(timeout, files);
    }

    void SetCursor(CursorShape shape) override
    {
        SDL_Cursor*& cursor = shape == CursorShape::Wait ? m_waitCursor : m_arrow;
        if (!cursor)
            cursor = SDL_CreateSystemCursor(shape == CursorShape::Wait ? SDL_SYSTEM_CURSOR_WAIT : SDL_SYSTEM_CURSOR_ARROW);
        if (cursor)
            SDL_SetCursor(cursor);
    }

private:
    std::unique_ptr<BackendWindow> Create(int width, int height, Uint32 flags, bool popup)
    {
        SDL_Window* window =
            SDL_CreateWindow("", kNoPosition, kNoPosition, width * m_scale, height * m_scale, flags);
        if (!window) {
            std::fprintf(stderr, "winlite: cannot create a window: %s\n", SDL_GetError());
            return nullptr;
        }
        if (!m_wait.WatchesDisplay())
            m_wait.WatchDisplay(X11ConnectionFd(window));
        return MakeSdlWindow(window, popup, width, height, m_scale, m_extents);
    }

    int m_scale;
    FrameExtents m_extents;
    SdlEventTranslator m_translator;
    SdlEventWait m_wait;
    SDL_Cursor* m_arrow = nullptr;
    SDL_Cursor* m_waitCursor = nullptr;
};

}  // namespace

std::unique_ptr<DisplayBackend> CreateSdlBackend()
{
    if (!DisplayIsReachable()) {
        std::fprintf(stderr, "%s: cannot open a display\n", program_invocation_short_name);
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // Quit requests from the system are the layer's own (ui/windows/QuitRequests.h): SDL
    // would turn them into a close request that only the main window obeys.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    InstallX11ErrorFilter();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "%s: cannot open a display: %s\n", program_invocation_short_name, SDL_GetError());
        return nullptr;
    }
    // Typed characters come from the display's text input, so that every keyboard layout
    // types its own.
    SDL_StartTextInput();
    return std::make_unique<SdlBackend>(DisplayScale());
}

}  // namespace winlite
