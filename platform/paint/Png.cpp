/*
 * Converts between canvases and PNG data through libpng. Encoding repacks the canvas's pixels into
 * byte rows and lets libpng write them into a vector in memory; saving then puts that vector into
 * a file. Loading is a separate path that uses libpng's simplified read interface. Failures
 * reported by libpng come back as an empty optional or false.
 */
#include "paint/Png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "paint/Canvas.h"

namespace winlite::paint {

namespace {

// Lets a unique_ptr own the file, which is then closed on every return path. The deleter isn't run
// for a null pointer, so a failed open never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// libpng calls this for each piece of output; the I/O pointer is the vector given to
// png_set_write_fn.
void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// libpng reports failures by longjmp, so this frame holds nothing with a destructor.
bool EncodeRows(std::vector<std::uint8_t>& out, int width, int height, int colorType, png_bytep* rows) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    // An error in a later libpng call jumps back here with a nonzero result, and the structs are
    // freed. `png` and `info` must not be reassigned after this point, or their values after the
    // jump would be indeterminate.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &out, AppendToVector, nullptr);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodePng(const Canvas& canvas, PngAlpha alpha) {
    if (canvas.Width() <= 0 || canvas.Height() <= 0) return std::nullopt;
    const bool keepAlpha = alpha == PngAlpha::Keep;
    const std::size_t channels = keepAlpha ? 4 : 3;
    const std::size_t rowBytes = std::size_t(canvas.Width()) * channels;
    std::vector<png_byte> pixels(rowBytes * std::size_t(canvas.Height()));
    std::vector<png_bytep> rows(std::size_t(canvas.Height()));
    for (int y = 0; y < canvas.Height(); ++y) {
        png_bytep out = pixels.data() + std::size_t(y) * rowBytes;
        // The row pointers refer into `pixels`, which therefore must not be resized before
        // encoding ends.
        rows[std::size_t(y)] = out;
        // Reorders each word to PNG's byte order: 0xFF102030 becomes 10 20 30, followed by FF only
        // when alpha is kept.
        for (const std::uint32_t argb : canvas.Row(y)) {
            *out++ = static_cast<png_byte>(argb >> 16);
            *out++ = static_cast<png_byte>(argb >> 8);
            *out++ = static_cast<png_byte>(argb);
            if (keepAlpha) *out++ = static_cast<png_byte>(argb >> 24);
        }
    }
    std::vector<std::uint8_t> bytes;
    const int colorType = keepAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    if (!EncodeRows(bytes, canvas.Width(), canvas.Height(), colorType, rows.data())) return std::nullopt;
    return bytes;
}

bool SavePng(const Canvas& canvas, const std::filesystem::path& path) {
    // Encoding comes before the open, because "wb" empties an existing file and a failed encode
    // should leave it alone.
    const auto bytes = EncodePng(canvas);
    if (!bytes) return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    // fwrite may only fill the stream's buffer. The flush brings out a write error while it can
    // still be returned, since the closer ignores fclose's result.
    return std::fwrite(bytes->data(), 1, bytes->size(), file.get()) == bytes->size() && std::fflush(file.get()) == 0;
}

std::optional<Canvas> LoadPng(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return std::nullopt;
    // Has to be set before PNG_IMAGE_SIZE, which computes the buffer size from it; it also makes
    // libpng convert other pixel layouts to 8-bit RGB.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    Canvas canvas(int(image.width), int(image.height));
    // The stride of 0 above means tightly packed rows, so one pointer can run through the whole
    // image in steps of three.
    const png_byte* in = rgb.data();
    for (int y = 0; y < canvas.Height(); ++y) {
        for (int x = 0; x < canvas.Width(); ++x, in += 3) canvas.SetPixel(x, y, Color(in[0], in[1], in[2]));
    }
    return canvas;
}

}  // namespace winlite::paint
