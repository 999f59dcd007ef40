#include "ui/backend/SdlBackend.h"
#include "ui/backend/TextInput.h"
#include "ui/backend/X11Display.h"
#include "ui/backend/X11ErrorFilter.h"

#include <SDL.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

int ScaleForDensity(double dotsPerInch)
{
    if (!(dotsPerInch > 0))
        return 1;
    return std::clamp(static_cast<int>(std::floor(dotsPerInch / 96.0 + 0.5)), 1, kLargestScale);
}

namespace {

constexpr int kNoPosition = SDL_WINDOWPOS_UNDEFINED;

int FloorDivide(int value, int by)
{
    return value >= 0 ? value / by : -((-value + by - 1) / by);
}

bool IsDriver(const char* name)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::strcmp(driver, name) == 0;
}

// The whole factor by which windows are shown enlarged: WINLITE_SCALE when it names one, else
// one for the display's density.
int DisplayScale()
{
    if (const char* text = std::getenv("WINLITE_SCALE"); text && *text) {
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        if (*end == '\0' && value >= 1 && value <= kLargestScale)
            return static_cast<int>(value);
    }
    if (IsDriver("x11"))
        return ScaleForDensity(x11::DotsPerInch());
    float dpi = 0;
    return SDL_GetDisplayDPI(0, nullptr, &dpi, nullptr) == 0 ? ScaleForDensity(dpi) : 1;
}

// Whether a display can be reached: a program without one says so rather than run unseen.
bool DisplayIsReachable()
{
    for (const char* name : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const char* value = std::getenv(name); value && *value)
            return true;
    }
    return false;
}

// The size of the frames that the window manager puts around windows, once one was seen. The
// layer places a window by its client area; the window manager places a new window by its
// frame, so a window is moved by this much before it is first shown.
struct FrameExtents {
    int left = 0;
    int top = 0;
};

// A window of the layer; a popup (the open list of a drop-down list) has no frame and never
// takes the keyboard.
class SdlWindow : public BackendWindow {
public:
    SdlWindow(SDL_Window* window, bool popup, int width, int height, int scale, FrameExtents& extents)
        : m_window(window), m_popup(popup), m_width(width), m_height(height), m_scale(scale), m_extents(extents)
    {
        if (m_scale > 1)
            m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    }
    ~SdlWindow() override { SDL_DestroyWindow(m_window); }

    std::uint32_t Id() const override { return SDL_GetWindowID(m_window); }
    void SetTitle(const std::string& title) override { SDL_SetWindowTitle(m_window, title.c_str()); }

    void SetGeometry(int x, int y, int width, int height) override
    {
        m_x = x * m_scale;
        m_y = y * m_scale;
        if (width != m_width || height != m_height) {
            m_width = width;
            m_height = height;
            SDL_SetWindowSize(m_window, width * m_scale, height * m_scale);
            if (m_scale > 1)
                m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        }
        // A hidden window is placed when it is shown, where its frame is taken into account.
        if (IsShown())
            PlaceClientAt(m_x, m_y);
    }

    void SetVisible(bool visible) override
    {
        if (!visible) {
            SDL_HideWindow(m_window);
            return;
        }
        if (!IsShown())
            Show();
        Raise();
    }

    // Raising asks a window manager for the focus; with none (a bare X server) the keyboard
    // would stay with a window that is gone, so the focus is also given outright. A popup
    // lies on top from when it shows and asks for nothing.
    void Raise() override
    {
        if (m_popup)
            return;
        if (SDL_GetWindowFlags(m_window) & SDL_WINDOW_MINIMIZED)
            SDL_RestoreWindow(m_window);
        SDL_RaiseWindow(m_window);
        SDL_SetWindowInputFocus(m_window);
    }

    void SetCloseBoxEnabled(bool enabled) override
    {
        // SDL has no disabled close box; the layer ignores the close request, and a window
        // manager that follows the frame's actions offers none.
        m_closeBox = enabled;
        ApplyFrameActions();
    }

    void SetFrame(const WindowFrame& frame) override
    {
        m_frame = frame;
        SDL_Window* owner = frame.owner ? SDL_GetWindowFromID(frame.owner->Id()) : nullptr;
        if (owner)
            SDL_SetWindowModalFor(m_window, owner);
        x11::SetWindowType(m_window, owner != nullptr);
        ApplyFrameActions();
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

    std::uint32_t* Pixels() override
    {
        return m_scale > 1 ? m_pixels.data() : static_cast<std::uint32_t*>(Surface()->pixels);
    }
    int Pitch() const override { return m_scale > 1 ? m_width * 4 : Surface()->pitch; }
    int Width() const override { return m_scale > 1 ? m_width : Surface()->w; }
    int Height() const override { return m_scale > 1 ? m_height : Surface()->h; }

    void Present(const RECT& rect) override
    {
        if (m_scale > 1) {
            PresentEnlarged(rect);
            return;
        }
        SDL_Rect area{rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
        SDL_UpdateWindowSurfaceRects(m_window, &area, 1);
    }

private:
    SDL_Surface* Surface() const
    {
        // The surface is made again when the window changes size.
        return SDL_GetWindowSurface(m_window);
    }

    bool IsShown() const { return (SDL_GetWindowFlags(m_window) & SDL_WINDOW_SHOWN) != 0; }

    void ApplyFrameActions()
    {
        x11::SetFrameActions(m_window, {m_frame.minimizeBox, m_frame.maximizeBox, m_closeBox});
    }

    // Asks SDL to put the client area at x, y. SDL makes up for the frame once it has seen
    // the window manager's, which it learns only from the events after the window is shown;
    // until then the frame seen on another window stands in.
    void PlaceClientAt(int x, int y)
    {
        int top = 0;
        int left = 0;
        const bool sdlKnowsTheFrame =
            SDL_GetWindowBordersSize(m_window, &top, &left, nullptr, nullptr) == 0 && (top || left);
        if (!sdlKnowsTheFrame && !m_popup) {
            x -= m_extents.left;
            y -= m_extents.top;
        }
        int nowX = 0;
        int nowY = 0;
        SDL_GetWindowPosition(m_window, &nowX, &nowY);
        // SDL waits a moment for a window manager to carry out a move, so none is asked for
        // that would change nothing.
        if (nowX != x || nowY != y)
            SDL_SetWindowPosition(m_window, x, y);
    }

    void Show()
    {
        // A window manager puts a new window's frame where the window was asked to stand.
        PlaceClientAt(m_x, m_y);
        SDL_ShowWindow(m_window);
        if (m_popup)
            return;
        const FrameExtents assumed = m_extents;
        FrameExtents seen;
        if (!x11::FrameExtents(m_window, seen.left, seen.top))
            return;
        m_extents = seen;
        if (seen.left != assumed.left || seen.top != assumed.top)
            PlaceClientAt(m_x, m_y);
    }

    void PresentEnlarged(const RECT& rect)
    {
        SDL_Surface* surface = Surface();
        const int left = std::max(0, static_cast<int>(rect.left));
        const int top = std::max(0, static_cast<int>(rect.top));
        const int right = std::min({static_cast<int>(rect.right), m_width, surface->w / m_scale});
        const int bottom = std::min({static_cast<int>(rect.bottom), m_height, surface->h / m_scale});
        if (left >= right || top >= bottom)
            return;
        auto* target = static_cast<std::uint8_t*>(surface->pixels);
        for (int y = top; y < bottom; ++y) {
            const std::uint32_t* from = m_pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width);
            auto* row = reinterpret_cast<std::uint32_t*>(target + static_cast<std::ptrdiff_t>(y * m_scale) * surface->pitch);
            for (int x = left; x < right; ++x)
                std::fill_n(row + x * m_scale, m_scale, from[x]);
            for (int copy = 1; copy < m_scale; ++copy)
                std::memcpy(target + static_cast<std::ptrdiff_t>(y * m_scale + copy) * surface->pitch + left * m_scale * 4,
                            row + left * m_scale, static_cast<std::size_t>((right - left) * m_scale) * 4);
        }
        SDL_Rect area{left * m_scale, top * m_scale, (right - left) * m_scale, (bottom - top) * m_scale};
        SDL_UpdateWindowSurfaceRects(m_window, &area, 1);
    }

    SDL_Window* m_window;
    bool m_popup;
    int m_width;
    int m_height;
    int m_scale;
    FrameExtents& m_extents;
    int m_x = 0;  // where the client area is to stand, in the display's pixels
    int m_y = 0;
    WindowFrame m_frame;
    bool m_closeBox = true;
    std::vector<std::uint32_t> m_pixels;  // the layer's pixels when they are shown enlarged
};

// Whether `text` is what the key `sym` types by itself, without regard to case: then Alt or
// Ctrl made the key a shortcut (Alt+N), not a character.
bool IsTheKeysOwnCharacter(const char* text, SDL_Keycode sym)
{
    const std::string typed = Windows1252FromUtf8(text);
    if (typed.size() != 1 || sym <= 0 || sym > 0xFF)
        return false;
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
    return lower(static_cast<unsigned char>(typed[0])) == lower(static_cast<unsigned char>(sym));
}

class SdlBackend : public DisplayBackend {
public:
    explicit SdlBackend(int scale) : m_scale(scale) {}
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
    std::unique_ptr<BackendWindow> Create(int width, int height, Uint32 flags, bool popup)
    {
        SDL_Window* window =
            SDL_CreateWindow("", kNoPosition, kNoPosition, width * m_scale, height * m_scale, flags);
        if (!window) {
            std::fprintf(stderr, "winlite: cannot create a window: %s\n", SDL_GetError());
            return nullptr;
        }
        if (m_displayFd < 0)
            m_displayFd = X11ConnectionFd(window);
        return std::make_unique<SdlWindow>(window, popup, width, height, m_scale, m_extents);
    }

    void Translate(const SDL_Event& event, InputSink& sink)
    {
        InputEvent input;
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (event.type == SDL_KEYDOWN && !KeyCounts(event.key))
                break;
            input.kind = event.type == SDL_KEYDOWN ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
            input.windowId = event.key.windowID;
            input.virtualKey = VirtualKeyFromSdl(event.key.keysym.sym);
            input.typesApart = true;
            if (input.virtualKey != 0)
                sink.OnInput(input);
            break;
        case SDL_TEXTINPUT:
            if (m_dropNextText) {
                m_dropNextText = false;
                break;
            }
            input.kind = InputEvent::Kind::Char;
            input.windowId = event.text.windowID;
            for (const char ch : Windows1252FromUtf8(event.text.text)) {
                input.character = ch;
                sink.OnInput(input);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT)
                break;
            input.kind = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Kind::MouseDown : InputEvent::Kind::MouseUp;
            input.windowId = event.button.windowID;
            input.x = FloorDivide(event.button.x, m_scale);
            input.y = FloorDivide(event.button.y, m_scale);
            sink.OnInput(input);
            break;
        case SDL_MOUSEMOTION:
            input.kind = InputEvent::Kind::MouseMove;
            input.windowId = event.motion.windowID;
            input.x = FloorDivide(event.motion.x, m_scale);
            input.y = FloorDivide(event.motion.y, m_scale);
            sink.OnInput(input);
            break;
        case SDL_WINDOWEVENT:
            TranslateWindowEvent(event.window, sink);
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

    void TranslateWindowEvent(const SDL_WindowEvent& event, InputSink& sink)
    {
        InputEvent input;
        input.windowId = event.windowID;
        switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            input.kind = InputEvent::Kind::CloseRequest;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The display lost what was shown (uncovered, or a new surface).
            input.kind = InputEvent::Kind::Exposed;
            break;
        case SDL_WINDOWEVENT_MOVED: {
            // A hidden window is only being placed for its showing.
            SDL_Window* window = SDL_GetWindowFromID(event.windowID);
            if (!window || !(SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN))
                return;
            int x = event.data1;
            int y = event.data2;
            x11::ClientOrigin(window, x, y);
            input.kind = InputEvent::Kind::Moved;
            input.x = FloorDivide(x, m_scale);
            input.y = FloorDivide(y, m_scale);
            break;
        }
        default:
            return;
        }
        sink.OnInput(input);
    }

    // With Ctrl or Alt held, a key that also types a character is either a shortcut (Alt+N:
    // the character is its own letter, which is dropped) or types through a level shift such
    // as AltGr (a backslash on a German keyboard: the key is dropped, the character counts).
    bool KeyCounts(const SDL_KeyboardEvent& key)
    {
        if (!(key.keysym.mod & (KMOD_CTRL | KMOD_ALT)))
            return true;
        SDL_Event next;
        if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) != 1 || next.type != SDL_TEXTINPUT)
            return true;
        if (IsTheKeysOwnCharacter(next.text.text, key.keysym.sym)) {
            m_dropNextText = true;
            return true;
        }
        return false;
    }

    int m_scale;
    FrameExtents m_extents;
    bool m_dropNextText = false;
    SDL_Cursor* m_arrow = nullptr;
    SDL_Cursor* m_wait = nullptr;
    int m_displayFd = -1;
    // X (before its first window) and the screen-less drivers bring no input of their own.
    const bool m_hasUnwatchableInput = !IsDriver("x11") && !IsDriver("offscreen") && !IsDriver("dummy");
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
