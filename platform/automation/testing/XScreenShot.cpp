// XDesktop::SaveScreen: the screen read back through Xlib, for it has no command-line tool here.

#include "automation/testing/XDesktop.h"

#include "paint/Canvas.h"
#include "paint/Png.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace winlite::automation::testing {
namespace {

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
struct ImageDestroyer {
    void operator()(XImage* image) const { XDestroyImage(image); }
};

// The bits of one colour channel of a pixel, by the visual's mask (8 bits a channel or fewer).
std::uint8_t Channel(unsigned long pixel, unsigned long mask)
{
    // A zero mask, as a visual without colour masks has, would keep the loop below from ending and
    // make the division one by zero, so the channel reads as black.
    if (mask == 0)
        return 0;
    int shift = 0;
    // With the mask 0xF800 the shift ends at 11 and top is 31, so a channel value of 16 becomes 16
    // * 255 / 31 = 131. A mask of eight bits has a top of 255 and leaves the value as it is.
    while (((mask >> shift) & 1) == 0)
        ++shift;
    const unsigned long top = mask >> shift;
    return static_cast<std::uint8_t>(((pixel & mask) >> shift) * 255 / top);
}

}  // namespace

bool XDesktop::SaveScreen(const std::filesystem::path& png) const
{
    // m_display holds a whole environment entry, "DISPLAY=:5" for example, while XOpenDisplay
    // wants the ":5" alone.
    const std::string display = m_display.substr(m_display.find('=') + 1);
    const std::unique_ptr<Display, DisplayCloser> connection(XOpenDisplay(display.c_str()));
    if (!connection)
        return false;
    const Window root = DefaultRootWindow(connection.get());
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(connection.get(), root, &attributes))
        return false;
    // Declared after the connection and therefore destroyed before it. ZPixmap delivers whole
    // pixel values, which the image's own red, green and blue masks then take apart.
    const std::unique_ptr<XImage, ImageDestroyer> image(
        XGetImage(connection.get(), root, 0, 0, static_cast<unsigned>(attributes.width),
                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap));
    if (!image)
        return false;
    paint::Canvas canvas(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image.get(), x, y);
            canvas.SetPixel(x, y, paint::Color(Channel(pixel, image->red_mask), Channel(pixel, image->green_mask),
                                               Channel(pixel, image->blue_mask)));
        }
    }
    return paint::SavePng(canvas, png);
}

}  // namespace winlite::automation::testing
