// Draws the demo program's images as 16-colour files: the four faces of its owner-drawn
// button (DEMOBTNU/D/F/X.bmp) and its icon (DEMO.ico).
//
//   winlite_demo_images OUTPUT_FOLDER

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The classic 16-colour palette, in its usual order.
enum Ink : std::uint8_t {
    // An ink's value is its index in kPalette and also the 4-bit pixel stored in the files, so
    // both lists must keep the same order and stay within 0 to 15.
    Black, Maroon, Green, Olive, Navy, Purple, Teal, Silver,
    Grey, Red, Lime, Yellow, Blue, Fuchsia, Aqua, White
};
constexpr std::uint8_t kPalette[16][3] = {
    {0, 0, 0}, {128, 0, 0}, {0, 128, 0}, {128, 128, 0}, {0, 0, 128}, {128, 0, 128}, {0, 128, 128},
    {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 0, 255},
    {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// A grid of inks stored row by row from the top. Rectangles exclude their right and bottom edges.
// Drawing goes through Set, which ignores points outside the grid; At does no such check, so its
// caller must stay inside.
class Picture {
public:
    Picture(int width, int height, Ink fill) : m_width(width), m_height(height), m_ink(width * height, fill) {}
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Ink At(int x, int y) const { return m_ink[y * m_width + x]; }
    void Set(int x, int y, Ink ink)
    {
        if (x >= 0 && y >= 0 && x < m_width && y < m_height)
            m_ink[y * m_width + x] = ink;
    }
    void Fill(int left, int top, int right, int bottom, Ink ink)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                Set(x, y, ink);
    }
    // The right and bottom edges are drawn last and so own the two shared corners: in a frame from
    // (1, 1) to (63, 39), the pixel (62, 1) gets `bottomRight`.
    void Frame(int left, int top, int right, int bottom, Ink topLeft, Ink bottomRight)
    {
        Fill(left, top, right, top + 1, topLeft);
        Fill(left, top, left + 1, bottom, topLeft);
        Fill(left, bottom - 1, right, bottom, bottomRight);
        Fill(right - 1, top, right, bottom, bottomRight);
    }
    // A diamond centred on (cx, cy).
    void Diamond(int cx, int cy, int radius, Ink ink)
    {
        for (int dy = -radius; dy <= radius; ++dy) {
            // With radius 12, the middle row has half 12 and is 25 pixels wide; the rows at dy -12
            // and 12 have half 0 and are one pixel wide.
            int half = radius - (dy < 0 ? -dy : dy);
            Fill(cx - half, cy + dy, cx + half + 1, cy + dy + 1, ink);
        }
    }

private:
    int m_width;
    int m_height;
    std::vector<Ink> m_ink;
};

// Appends the low `bytes` bytes of the value, lowest first: 1398 in 4 bytes becomes 76 05 00 00 in
// hex. `bytes` must not exceed 4, as a 32-bit value cannot be shifted by 32.
void PutLE(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// BITMAPINFOHEADER, palette and the 4-bit rows bottom-up; `heightFactor` 2 for an icon,
// whose header counts the mask's rows too.
void PutInfoAndPixels(std::vector<std::uint8_t>& out, const Picture& p, int heightFactor)
{
    // Rows are padded to a multiple of 4 bytes, which hold 8 pixels: a width of 64 gives 32 bytes,
    // a width of 32 gives 16.
    const int rowBytes = ((p.Width() + 7) / 8) * 4;
    PutLE(out, 40, 4);
    PutLE(out, static_cast<std::uint32_t>(p.Width()), 4);
    // A positive height tells readers that the rows run bottom-up. The 32-row icon states 64 here.
    PutLE(out, static_cast<std::uint32_t>(p.Height() * heightFactor), 4);
    PutLE(out, 1, 2);
    PutLE(out, 4, 2);
    PutLE(out, 0, 4);
    // The size counts the colour rows alone, without an icon's mask: 32 * 40 = 1280 for a button
    // face.
    PutLE(out, static_cast<std::uint32_t>(rowBytes * p.Height()), 4);
    PutLE(out, 0, 4);
    PutLE(out, 0, 4);
    PutLE(out, 16, 4);
    PutLE(out, 0, 4);
    for (const auto& rgb : kPalette) {
        // Palette entries are stored as blue, green, red and a zero byte, the reverse of
        // kPalette's order.
        out.push_back(rgb[2]);
        out.push_back(rgb[1]);
        out.push_back(rgb[0]);
        out.push_back(0);
    }
    for (int y = p.Height() - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(rowBytes), 0);
        // Two pixels share a byte, the left one in the high half: Navy (4) followed by Silver (7)
        // gives 0x47.
        for (int x = 0; x < p.Width(); ++x)
            row[x / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? p.At(x, y) << 4 : p.At(x, y));
        out.insert(out.end(), row.begin(), row.end());
    }
}

std::vector<std::uint8_t> Bmp(const Picture& p)
{
    std::vector<std::uint8_t> info;
    PutInfoAndPixels(info, p, 1);
    std::vector<std::uint8_t> out = {'B', 'M'};
    // The whole file's size: 14 bytes of file header, 40 of info header, 64 of palette and 1280 of
    // pixels make 1398 for a button face.
    PutLE(out, static_cast<std::uint32_t>(14 + info.size()), 4);
    PutLE(out, 0, 4);
    // The offset of the pixels from the start of the file, 118; it must change if the headers or
    // the palette grow.
    PutLE(out, 14 + 40 + 16 * 4, 4);
    out.insert(out.end(), info.begin(), info.end());
    return out;
}

// A 32 x 32 icon; pixels of `transparent` ink are masked out.
std::vector<std::uint8_t> Ico(const Picture& p, Ink transparent)
{
    std::vector<std::uint8_t> image;
    PutInfoAndPixels(image, p, 2);
    // The mask has one bit per pixel and its own padding to 4 bytes: 32 pixels need 4 bytes a row,
    // 128 for the whole icon.
    const int maskRowBytes = ((p.Width() + 31) / 32) * 4;
    // The mask follows the colour rows and also runs bottom-up. The leftmost pixel is the highest
    // bit of its byte.
    for (int y = p.Height() - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(static_cast<std::size_t>(maskRowBytes), 0);
        for (int x = 0; x < p.Width(); ++x)
            if (p.At(x, y) == transparent)
                row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        image.insert(image.end(), row.begin(), row.end());
    }
    std::vector<std::uint8_t> out;
    // The icon file's header: a reserved zero, type 1 for icons, and one image in the file.
    PutLE(out, 0, 2);
    PutLE(out, 1, 2);
    PutLE(out, 1, 2);
    // Width and height have one byte each in the directory entry, so a size above 255 would lose
    // its upper bits.
    out.push_back(static_cast<std::uint8_t>(p.Width()));
    out.push_back(static_cast<std::uint8_t>(p.Height()));
    out.push_back(16);
    out.push_back(0);
    PutLE(out, 1, 2);
    PutLE(out, 4, 2);
    PutLE(out, static_cast<std::uint32_t>(image.size()), 4);
    // The image starts after the 6-byte header and its single 16-byte entry, at 22. It carries no
    // BMP file header, unlike the output of Bmp.
    PutLE(out, 6 + 16, 4);
    out.insert(out.end(), image.begin(), image.end());
    return out;
}

enum class Face { Up, Down, Focus, Disabled };

// A 64 x 40 button face: a raised (or pressed) frame around a diamond.
Picture ButtonFace(Face face)
{
    Picture p(64, 40, Silver);
    p.Frame(0, 0, 64, 40, Black, Black);
    const bool pressed = face == Face::Down;
    if (pressed) {
        p.Frame(1, 1, 63, 39, Grey, Silver);
    } else {
        // Two nested frames make the raised edge, light at the top left and dark at the bottom
        // right; the pressed face has one frame with the dark side at the top left.
        p.Frame(1, 1, 63, 39, White, Black);
        p.Frame(2, 2, 62, 38, White, Grey);
    }
    // The pressed diamond moves one pixel right and down, along with the change of the frame.
    const int shift = pressed ? 1 : 0;
    if (face == Face::Disabled) {
        // The white diamond must come first: the grey one then covers all but a light rim at the
        // lower right.
        p.Diamond(32 + 1, 20 + 1, 12, White);
        p.Diamond(32, 20, 12, Grey);
    } else {
        p.Diamond(32 + shift, 20 + shift, 12, Navy);
        p.Diamond(32 + shift, 20 + shift, 8, face == Face::Up ? Aqua : Yellow);
    }
    if (face == Face::Focus) {
        // Every second pixel makes a dotted rectangle. The loop reaches x = 56 at most; the
        // right-hand column at 57 is set by the next loop.
        for (int x = 6; x < 58; x += 2) {
            p.Set(x, 6, Black);
            p.Set(x, 33, Black);
        }
        for (int y = 6; y < 34; y += 2) {
            p.Set(6, y, Black);
            p.Set(57, y, Black);
        }
    }
    return p;
}

// A little dialog window: a blue caption bar over a grey body with a button.
Picture IconPicture()
{
    // Nothing visible may be drawn in teal, since Ico masks out that ink wherever it appears.
    // Later shapes cover earlier ones, so the body comes before the bar and the button.
    Picture p(32, 32, Teal);  // teal is the transparent ink
    p.Fill(2, 4, 30, 28, Silver);
    p.Frame(2, 4, 30, 28, White, Black);
    p.Fill(3, 5, 29, 10, Navy);
    p.Fill(24, 6, 28, 9, Silver);
    p.Fill(6, 13, 22, 15, Black);
    p.Fill(6, 17, 18, 19, Black);
    p.Fill(16, 21, 27, 26, Silver);
    p.Frame(16, 21, 27, 26, White, Black);
    return p;
}

// Replaces an existing file. If the file cannot be opened, the stream is already in a failed
// state, the write does nothing and the answer is false.
bool Write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: winlite_demo_images OUTPUT_FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    // The first failure stops the chain; files written before it stay in the folder.
    bool ok = Write(folder + "/DEMOBTNU.bmp", Bmp(ButtonFace(Face::Up))) &&
              Write(folder + "/DEMOBTND.bmp", Bmp(ButtonFace(Face::Down))) &&
              Write(folder + "/DEMOBTNF.bmp", Bmp(ButtonFace(Face::Focus))) &&
              Write(folder + "/DEMOBTNX.bmp", Bmp(ButtonFace(Face::Disabled))) &&
              Write(folder + "/DEMO.ico", Ico(IconPicture(), Teal));
    if (!ok)
        std::fprintf(stderr, "winlite_demo_images: cannot write into %s\n", folder.c_str());
    return ok ? 0 : 1;
}
