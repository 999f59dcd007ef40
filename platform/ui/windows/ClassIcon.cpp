/*
 * Keeps one icon per window class name and hands its pixels to the surfaces of that class's
 * top-level windows. Setting an icon stores it and shows it at once on the open windows;
 * ShowClassIcon reads the same map for a window made later. A child's handle stands for its
 * top-level parent, whose class is the one read or changed.
 */
#include "ui/windows/ClassIcon.h"

#include "ui/windows/Desktop.h"
#include "ui/windows/Images.h"
#include "ui/windows/Wnd.h"

#include <map>
#include <string>
#include <vector>

namespace winlite {
namespace {

// The icons of the program's window classes, by class name, for the program's life.
std::map<std::string, HICON, std::less<>>& ClassIcons()
{
    static std::map<std::string, HICON, std::less<>> icons;
    return icons;
}

void ShowIcon(CWnd& topLevel, HICON icon)
{
    BackendWindow* surface = topLevel.State().surface.get();
    if (!icon || !surface)
        return;
    const paint::Bitmap& image = icon->Image();
    // SetIcon takes one run of ARGB values, so the rows are joined from y = 0 down: pixel (x, y)
    // lands at y * width + x.
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(image.Width() * image.Height()));
    for (int y = 0; y < image.Height(); ++y) {
        for (const paint::Color& c : image.Row(y))
            pixels.push_back(c.ToArgb());
    }
    surface->SetIcon(pixels.data(), image.Width(), image.Height());
}

HICON SetClassIcon(HWND hwnd, HICON icon)
{
    CWnd* window = CWnd::FromHandle(hwnd);
    if (!window)
        return nullptr;
    const std::string_view className = window->GetTopLevelParent()->State().className.View();
    // A class seen for the first time gets a null entry here, so the caller receives null as the
    // old icon.
    HICON& classIcon = ClassIcons()[std::string(className)];
    const HICON old = classIcon;
    classIcon = icon;
    for (CWnd* top : Desktop::Instance().TopLevels()) {
        if (top->State().className.View() == className)
            ShowIcon(*top, icon);
    }
    return old;
}

HICON ClassIconOf(HWND hwnd)
{
    CWnd* window = CWnd::FromHandle(hwnd);
    if (!window)
        return nullptr;
    const auto& icons = ClassIcons();
    // Unlike the lookup in SetClassIcon, find adds no entry for a class without an icon.
    const auto it = icons.find(window->GetTopLevelParent()->State().className.View());
    return it == icons.end() ? nullptr : it->second;
}

}  // namespace

void ShowClassIcon(CWnd& topLevel)
{
    const auto& icons = ClassIcons();
    if (const auto it = icons.find(topLevel.State().className.View()); it != icons.end())
        ShowIcon(topLevel, it->second);
}

}  // namespace winlite

HICON SetClassLong(HWND hwnd, int index, HICON icon)
{
    // With another index nothing is stored and the answer is null.
    return index == GCL_HICON ? winlite::SetClassIcon(hwnd, icon) : nullptr;
}

HICON SetClassWord(HWND hwnd, int index, HICON icon)
{
    return index == GCW_HICON ? winlite::SetClassIcon(hwnd, icon) : nullptr;
}

HICON GetClassLong(HWND hwnd, int index)
{
    return index == GCL_HICON ? winlite::ClassIconOf(hwnd) : nullptr;
}

HICON GetClassWord(HWND hwnd, int index)
{
    return index == GCW_HICON ? winlite::ClassIconOf(hwnd) : nullptr;
}

HICON LoadIcon(HINSTANCE, const char* name)
{
    return name ? winlite::LoadIconResource(name) : nullptr;
}
