#include "ui/backend/SdlWindow.h"

#include "ui/backend/X11Display.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace winlite {
namespace {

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

    // The answer to the window manager's offer of the keyboard (WM_TAKE_FOCUS), which SDL
    // leaves to the program: only the keyboard is taken, so no new offer comes of it.
    void TakeFocus() override
    {
        if (!m_popup && IsShown())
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

}  // namespace

std::unique_ptr<BackendWindow> MakeSdlWindow(SDL_Window* window, bool popup, int width, int height, int scale,
                                             FrameExtents& extents)
{
    return std::make_unique<SdlWindow>(window, popup, width, height, scale, extents);
}

}  // namespace winlite
