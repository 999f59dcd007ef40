#pragma once
// Bitmaps and icons from the program's embedded resources, decoded once and kept.

#include "ui/windows/WinTypes.h"
#include "paint/Bitmap.h"

#include <memory>
#include <string_view>

namespace winlite {

class Icon {
public:
    explicit Icon(paint::Bitmap image) : m_image(std::move(image)) {}
    const paint::Bitmap& Image() const { return m_image; }

private:
    paint::Bitmap m_image;
};

// A BMP resource by name, or nullptr when there is none or it cannot be decoded.
std::shared_ptr<const paint::Bitmap> LoadBitmapResource(std::string_view name);
// An ICO resource by name (its 32 x 32 image), or nullptr.
HICON LoadIconResource(std::string_view name);

}  // namespace winlite
