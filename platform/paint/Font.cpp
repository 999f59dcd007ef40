/*
 * Turns a font file into 256 one-bit glyphs and draws text from them pixel by pixel. LoadFile
 * opens FreeType, chooses a size, renders every 8-bit code and closes FreeType again, so the
 * finished Font holds plain data only. System tries two files in turn and falls back on Boxes,
 * which makes its glyphs by hand. Both ways of building a font end with FinishMetrics, which needs
 * the glyph advances in place.
 */
#include "paint/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <type_traits>

#include "paint/Canvas.h"

namespace winlite::paint {

namespace {

constexpr const char* kSystemFontPath = "/usr/share/wine/fonts/vgasys.fon";
constexpr const char* kFallbackFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kSystemHeight = 16;

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryPtr = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter>;
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;

// FreeType gives these metrics in 64ths of a pixel, with a negative descender. The ascent is
// rounded up and the descent away from zero, so no ink row is lost: 800 and -200 give 13 + 4 = 17.
int LineHeight(FT_Face face) {
    const FT_Size_Metrics& metrics = face->size->metrics;
    return int((metrics.ascender + 63) >> 6) - int(metrics.descender >> 6);
}

// A bitmap font offers fixed strikes: the one nearest the wanted height. An outline font is
// scaled down until its ascent and descent fit in the wanted line height.
bool SelectSize(FT_Face face, int pixelHeight) {
    if (FT_IS_SCALABLE(face)) {
        // The pixel size of an outline font is not its line height, which is often larger, so
        // sizes are tried downwards from the wanted height. A font that does not fit even at 5
        // pixels is refused.
        for (int size = pixelHeight; size > 4; --size) {
            if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(size)) != 0) return false;
            if (LineHeight(face) <= pixelHeight) return true;
        }
        return false;
    }
    if (face->num_fixed_sizes <= 0) return false;
    int best = 0;
    // The strict comparison keeps the earlier strike on a tie: for a wanted height of 16, a strike
    // of 13 listed before one of 19 stays chosen.
    for (int i = 1; i < face->num_fixed_sizes; ++i)
        if (std::abs(face->available_sizes[i].height - pixelHeight) <
            std::abs(face->available_sizes[best].height - pixelHeight))
            best = i;
    return FT_Select_Size(face, best) == 0;
}

// Copies the bitmap out of the face's glyph slot, because the next load overwrites it. When
// loading fails the glyph stays empty with advance 0, so it draws nothing and takes no room. A
// printable code that the font lacks gets index 0, the font's own sign for a missing character.
Font::Glyph RenderGlyph(FT_Face face, unsigned char code, int ascent) {
    Font::Glyph glyph;
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (index == 0 && code < 32) return glyph;  // control characters take no room
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_MONOCHROME | FT_LOAD_TARGET_MONO) != 0) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.advance = int((slot->advance.x + 32) >> 6);
    glyph.left = slot->bitmap_left;
    // bitmap_top counts upwards from the baseline, while Glyph::top counts down from the top of
    // the line: with ascent 13 and bitmap_top 10 the ink starts in row 3.
    glyph.top = ascent - slot->bitmap_top;
    glyph.width = int(bitmap.width);
    glyph.height = int(bitmap.rows);
    glyph.ink.assign(std::size_t(glyph.width) * std::size_t(glyph.height), 0);
    for (int y = 0; y < glyph.height; ++y) {
        // The pitch is the distance in bytes between rows, padding included, and it is signed; the
        // width cannot replace it.
        const unsigned char* row = bitmap.buffer + std::ptrdiff_t(y) * bitmap.pitch;
        for (int x = 0; x < glyph.width; ++x) {
            // A mono bitmap packs eight pixels to a byte, leftmost in the highest bit: x = 10
            // reads bit 5 of byte 1. Otherwise a byte is one pixel, and counts as ink from 128 up.
            const bool ink =
                bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x / 8] >> (7 - x % 8)) & 1) != 0 : row[x] >= 128;
            glyph.ink[std::size_t(y) * std::size_t(glyph.width) + std::size_t(x)] = ink ? 1 : 0;
        }
    }
    return glyph;
}

}  // namespace

std::optional<Font> Font::LoadFile(const std::string& path, int pixelHeight) {
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) return std::nullopt;
    const LibraryPtr library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(library.get(), path.c_str(), 0, &rawFace) != 0) return std::nullopt;
    // Declared after the library so that it is released first: FT_Done_FreeType also frees the
    // faces still open, and a later FT_Done_Face would work on freed memory.
    const FacePtr face(rawFace);
    if (!SelectSize(face.get(), pixelHeight)) return std::nullopt;
    // Our text is 8-bit: a font without a Unicode map is indexed by its own first map.
    if (FT_Select_Charmap(face.get(), FT_ENCODING_UNICODE) != 0 && face->num_charmaps > 0)
        FT_Set_Charmap(face.get(), face->charmaps[0]);

    Font font;
    const FT_Size_Metrics& metrics = face->size->metrics;
    // Must be set before the glyphs are rendered, since each one's top is measured from it.
    font.m_ascent = int((metrics.ascender + 63) >> 6);
    font.m_height = int((metrics.height + 63) >> 6);
    // SelectSize may have settled on a size whose lines are lower than asked; the line height
    // stays as the caller wanted it.
    if (FT_IS_SCALABLE(face.get())) font.m_height = pixelHeight;
    for (int code = 0; code < 256; ++code)
        font.m_glyphs[std::size_t(code)] = RenderGlyph(face.get(), static_cast<unsigned char>(code), font.m_ascent);
    font.m_source = path;
    font.FinishMetrics();
    return font;
}

Font Font::Boxes() {
    Font font;
    font.m_height = kSystemHeight;
    font.m_ascent = 13;
    // Codes below 32 keep advance 0, as control characters do in a loaded font.
    for (int code = 32; code < 256; ++code) {
        Glyph& glyph = font.m_glyphs[std::size_t(code)];
        glyph.advance = 8;
        if (code == ' ') continue;
        glyph.left = 1;
        glyph.top = 3;
        glyph.width = 6;
        glyph.height = 10;
        // The 60 is 6 by 10, and the row step of 6 below is the same width; all of them change
        // together.
        glyph.ink.assign(60, 0);
        for (int y = 0; y < glyph.height; ++y)
            for (int x = 0; x < glyph.width; ++x)
                if (x == 0 || y == 0 || x == glyph.width - 1 || y == glyph.height - 1)
                    glyph.ink[std::size_t(y * 6 + x)] = 1;
    }
    font.m_source = "boxes";
    font.FinishMetrics();
    return font;
}

// The static is initialised once, on the first call, even when several threads arrive together. A
// file that exists but does not load is passed over like one that is absent.
const Font& Font::System() {
    static const Font font = [] {
        for (const char* path : {kSystemFontPath, kFallbackFontPath}) {
            if (!std::filesystem::exists(path)) continue;
            if (auto loaded = LoadFile(path, kSystemHeight)) return std::move(*loaded);
        }
        return Boxes();
    }();
    return font;
}

void Font::FinishMetrics() {
    int total = 0;
    for (char c = 'A'; c <= 'Z'; ++c) total += CharWidth(static_cast<unsigned char>(c));
    for (char c = 'a'; c <= 'z'; ++c) total += CharWidth(static_cast<unsigned char>(c));
    // Adding half the divisor rounds to the nearest: a total of 390, or 7.5 a letter, gives 416 /
    // 52 = 8.
    m_averageWidth = (total + 26) / 52;
}

// There is no kerning, so this sum is exactly how far repeated DrawChar calls move the pen.
int Font::TextWidth(std::string_view text) const {
    int width = 0;
    for (const char c : text) width += CharWidth(static_cast<unsigned char>(c));
    return width;
}

// Sets only the ink pixels and leaves the background as it was, so a highlight must be filled
// before the text is drawn.
int Font::DrawChar(Canvas& canvas, Point at, unsigned char ch, Color color) const {
    const Glyph& glyph = m_glyphs[ch];
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            if (glyph.ink[std::size_t(y) * std::size_t(glyph.width) + std::size_t(x)] != 0)
                canvas.SetPixel(at.x + glyph.left + x, at.y + glyph.top + y, color);
    return glyph.advance;
}

}  // namespace winlite::paint
