// The window-class icon: the picture of a top-level window's frame and task entry.

#include "ui/windows/Images.h"
#include "ui/windows/Wnd.h"
#include "ui/backend/DisplayBackend.h"

#include <vector>

namespace {

HICON SetWindowIcon(HWND hwnd, HICON icon)
{
    if (!IsWindow(hwnd))
        return nullptr;
    CWnd* top = hwnd->GetTopLevelParent();
    winlite::WindowState& state = top->State();
    HICON old = state.classIcon;
    state.classIcon = icon;
    if (icon && state.surface) {
        const winlite::paint::Bitmap& image = icon->Image();
        std::vector<std::uint32_t> pixels;
        pixels.reserve(static_cast<std::size_t>(image.Width() * image.Height()));
        for (int y = 0; y < image.Height(); ++y) {
            for (const winlite::paint::Color& c : image.Row(y))
                pixels.push_back(c.ToArgb());
        }
        state.surface->SetIcon(pixels.data(), image.Width(), image.Height());
    }
    return old;
}

}  // namespace

HICON SetClassLong(HWND hwnd, int index, HICON icon)
{
    return index == GCL_HICON ? SetWindowIcon(hwnd, icon) : nullptr;
}

HICON SetClassWord(HWND hwnd, int index, HICON icon)
{
    return index == GCW_HICON ? SetWindowIcon(hwnd, icon) : nullptr;
}

HICON LoadIcon(HINSTANCE, const char* name)
{
    return name ? winlite::LoadIconResource(name) : nullptr;
}
