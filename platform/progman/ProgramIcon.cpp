#include "progman/ProgramIcon.h"

#include "progman/ExecutableResources.h"
#include "paint/Bitmap.h"

#include <png.h>

namespace winlite::progman {
namespace {

constexpr int kIconSize = 32;

void AppendToVector(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng reports failures by longjmp, so this frame holds nothing with a destructor.
bool EncodeRgba(std::vector<std::uint8_t>& out, int size, png_bytep* rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendToVector, nullptr);
    png_set_IHDR(png, info, png_uint_32(size), png_uint_32(size), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ProgramIconPng(const std::string& executableHostPath)
{
    const auto ico = ReadExecutableResource(executableHostPath, "ICON");
    if (!ico)
        return std::nullopt;
    const auto image = paint::Bitmap::FromIco(*ico, kIconSize);
    if (!image || image->IsEmpty())
        return std::nullopt;

    // Nearest-neighbour scaling keeps a pixel icon's hard edges.
    std::vector<png_byte> rgba(std::size_t{kIconSize} * kIconSize * 4);
    std::vector<png_bytep> rows(kIconSize);
    for (int y = 0; y < kIconSize; ++y) {
        png_bytep out = rgba.data() + std::size_t(y) * kIconSize * 4;
        rows[std::size_t(y)] = out;
        for (int x = 0; x < kIconSize; ++x) {
            const paint::Color c = image->GetPixel(x * image->Width() / kIconSize, y * image->Height() / kIconSize);
            *out++ = c.r;
            *out++ = c.g;
            *out++ = c.b;
            *out++ = c.a;
        }
    }
    std::vector<std::uint8_t> png;
    if (!EncodeRgba(png, kIconSize, rows.data()))
        return std::nullopt;
    return png;
}

}  // namespace winlite::progman
