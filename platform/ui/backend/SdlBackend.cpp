#include "ui/backend/SdlBackend.h"
#include "ui/backend/X11Display.h"
#include "ui/backend/X11ErrorFilter.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace winlite {

UINT VirtualKeyFromSdl(int key)
{
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<UINT>('A' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9)
        return static_cast<UINT>('0' + (key - SDLK_0));
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return VK_F1 + static_cast<UINT>(key - SDLK_F1);
    switch (key) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_SEMICOLON: return 0xBA;
    case SDLK_EQUALS: return 0xBB;
    case SDLK_COMMA: return 0xBC;
    case SDLK_MINUS: return 0xBD;
    case SDLK_PERIOD: return 0xBE;
    case SDLK_SLASH: return 0xBF;
    case SDLK_BACKQUOTE: return 0xC0;
    case SDLK_LEFTBRACKET: return 0xDB;
    case SDLK_BACKSLASH: return 0xDC;
    case SDLK_RIGHTBRACKET: return 0xDD;
    case SDLK_QUOTE: return 0xDE;
    default: return 0;
    }
}

namespace {

class SdlWindow : public BackendWindow {
public:
    SdlWindow(SDL_Window* window, bool takesKeyboard) : m_window(window), m_takesKeyboard(takesKeyboard) {}
    ~SdlWindow() override { SDL_DestroyWindow(m_window); }

    std::uint32_t Id() const override { return SDL_GetWindowID(m_window); }
    void SetTitle(const std::string& title) override { SDL_SetWindowTitle(m_window, title.c_str()); }
    void SetGeometry(int x, int y, int width, int height) override
    {
        SDL_SetWindowPosition(m_window, x, y);
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(m_window, &w, &h);
        if (w != width || h != height)
            SDL_SetWindowSize(m_window, width, height);
    }
    void SetVisible(bool visible) override
    {
        if (visible) {
            SDL_ShowWindow(m_window);
            Raise();
        } else {
            SDL_HideWindow(m_window);
        }
    }
    // Raising asks a window manager for the focus; with none (a bare X server) the keyboard
    // would stay with a window that is gone, so the focus is also given outright. A popup
    // lies on top from when it shows and asks for nothing.
    void Raise() override
    {
        if (!m_takesKeyboard)
            return;
        SDL_RaiseWindow(m_window);
        SDL_SetWindowInputFocus(m_window);
    }
    void SetCloseBoxEnabled(bool) override
    {
        // SDL has no disabled close box; the layer ignores the close request instead.
    }
    void SetIcon(const std::uint32_t* argbPixels, int width, int height) override
    {
        SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(argbPixels), width, height,
                                                               32, width * 4, SDL_PIXELFORMAT_ARGB8888);
        if (icon) {
            SDL_SetWindowIcon(m_window, icon);
            SDL_FreeSurface(icon);
        }
    }
    std::uint32_t* Pixels() override { return static_cast<std::uint32_t*>(Surface()->pixels); }
    int Pitch() const override { return Surface()->pitch; }
    int Width() const override { return Surface()->w; }
    int Height() const override { return Surface()->h; }
    void Present(const RECT& rect) override
    {
        SDL_Rect area{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
        SDL_UpdateWindowSurfaceRects(m_window, &area, 1);
    }

private:
    SDL_Surface* Surface() const
    {
        // The surface is made again when the window changes size.
        return SDL_GetWindowSurface(m_window);
    }

    SDL_Window* m_window;
    bool m_takesKeyboard;
};

class SdlBackend : public DisplayBackend {
public:
    ~SdlBackend() override
    {
        for (SDL_Cursor* cursor : {m_arrow, m_wait}) {
            if (cursor)
                SDL_FreeCursor(cursor);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }

    std::unique_ptr<BackendWindow> CreateWindow(int width, int height) override
    {
        return Create(width, height, SDL_WINDOW_HIDDEN, true);
    }

    // A popup menu window: on X it bypasses the window manager, so it has no frame, stays
    // where it is put and leaves the keyboard with the window that has it.
    std::unique_ptr<BackendWindow> CreatePopupWindow(int width, int height) override
    {
        return Create(width, height, SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_POPUP_MENU, false);
    }

    SIZE ScreenSize() const override
    {
        SDL_Rect bounds{0, 0, 1024, 768};
        if (SDL_GetDisplayBounds(0, &bounds) != 0)
            bounds = SDL_Rect{0, 0, 1024, 768};
        return SIZE{bounds.w, bounds.h};
    }

    std::uint64_t NowMs() override { return SDL_GetTicks64(); }

    void PollInput(InputSink& sink) override
    {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            Translate(event, sink);
    }

    void WaitForEvents(std::optional<std::uint64_t> deadlineMs, std::span<pollfd> files) override
    {
        int timeout = -1;
        if (deadlineMs) {
            const std::uint64_t now = NowMs();
            timeout = *deadlineMs > now ? static_cast<int>(*deadlineMs - now) : 0;
        }
        // Events that SDL has already read would not wake a sleep on the display's file.
        SDL_PumpEvents();
        if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || timeout == 0)
            return;
        if (m_displayFd >= 0 || !m_hasUnwatchableInput) {
            // The X connection (once a window exists) and the files, in one sleep. Without a
            // screen (offscreen, dummy) input only comes from the program's own calls.
            std::vector<pollfd> all(files.begin(), files.end());
            if (m_displayFd >= 0)
                all.push_back(pollfd{m_displayFd, POLLIN, 0});
            if (::poll(all.data(), all.size(), timeout) > 0) {
                for (std::size_t i = 0; i < files.size(); ++i)
                    files[i].revents = all[i].revents;
            }
            return;
        }
        // A display whose connection cannot be watched: SDL sleeps, and files are looked at
        // between its sleeps.
        constexpr int kFileCheckMs = 10;
        if (files.empty()) {
            if (timeout < 0)
                SDL_WaitEvent(nullptr);
            else
                SDL_WaitEventTimeout(nullptr, timeout);
            return;
        }
        SDL_WaitEventTimeout(nullptr, timeout < 0 ? kFileCheckMs : std::min(timeout, kFileCheckMs));
        ::poll(files.data(), files.size(), 0);
    }

    void SetCursor(CursorShape shape) override
    {
        SDL_Cursor*& cursor = shape == CursorShape::Wait ? m_wait : m_arrow;
        if (!cursor)
            cursor = SDL_CreateSystemCursor(shape == CursorShape::Wait ? SDL_SYSTEM_CURSOR_WAIT : SDL_SYSTEM_CURSOR_ARROW);
        if (cursor)
            SDL_SetCursor(cursor);
    }

private:
    std::unique_ptr<BackendWindow> Create(int width, int height, Uint32 flags, bool takesKeyboard)
    {
        SDL_Window* window =
            SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width, height, flags);
        if (!window) {
            std::fprintf(stderr, "winlite: cannot create a window: %s\n", SDL_GetError());
            return nullptr;
        }
        if (m_displayFd < 0)
            m_displayFd = X11ConnectionFd(window);
        return std::make_unique<SdlWindow>(window, takesKeyboard);
    }

    static void Translate(const SDL_Event& event, InputSink& sink)
    {
        InputEvent input;
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            input.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            input.windowId = event.key.windowID;
            input.virtualKey = VirtualKeyFromSdl(event.key.keysym.sym);
            if (input.virtualKey != 0)
                sink.OnInput(input);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT)
                break;
            input.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
            input.windowId = event.button.windowID;
            input.x = event.button.x;
            input.y = event.button.y;
            sink.OnInput(input);
            break;
        case SDL_MOUSEMOTION:
            input.kind = InputEvent::Kind::MouseMove;
            input.windowId = event.motion.windowID;
            input.x = event.motion.x;
            input.y = event.motion.y;
            sink.OnInput(input);
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                input.kind = InputEvent::Kind::CloseRequest;
                input.windowId = event.window.windowID;
                sink.OnInput(input);
            } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                // The display lost what was shown (uncovered, or a new surface).
                input.kind = InputEvent::Kind::Exposed;
                input.windowId = event.window.windowID;
                sink.OnInput(input);
            }
            break;
        case SDL_QUIT:
            // The last window's close box: a close request for the active window.
            input.kind = InputEvent::Kind::CloseRequest;
            sink.OnInput(input);
            break;
        default:
            break;
        }
    }

    SDL_Cursor* m_arrow = nullptr;
    SDL_Cursor* m_wait = nullptr;
    int m_displayFd = -1;
    // X (before its first window) and the screen-less drivers bring no input of their own.
    const bool m_hasUnwatchableInput = !IsDriver("x11") && !IsDriver("offscreen") && !IsDriver("dummy");

    static bool IsDriver(const char* name)
    {
        const char* driver = SDL_GetCurrentVideoDriver();
        return driver && std::strcmp(driver, name) == 0;
    }
};

}  // namespace

std::unique_ptr<DisplayBackend> CreateSdlBackend()
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    InstallX11ErrorFilter();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "winlite: cannot start the display: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_StopTextInput();
    return std::make_unique<SdlBackend>();
}

}  // namespace winlite
