#include "KeyFaces.h"

#include "Keypad.h"
#include "LegendFont.h"

namespace keyfaces {

namespace {

namespace vga = winlite::paint::vga;
using winlite::paint::IndexedImage;

void DrawGlyph(IndexedImage& image, char ch, int left, int top) {
    const Glyph* glyph = LegendGlyph(ch);
    if (glyph == nullptr) return;
    for (int y = 0; y < kGlyphHeight; ++y)
        for (int x = 0; x < kGlyphWidth; ++x)
            if ((*glyph)[std::size_t(y)][std::size_t(x)] == '#') image.Set(left + x, top + y, vga::Black);
}

void DrawLegend(IndexedImage& image, int keyNumber, int shift) {
    const std::string_view letters = GetKeyLetters(keyNumber);
    for (std::size_t i = 0; i < letters.size(); ++i)
        DrawGlyph(image, letters[i], kLettersLeft + int(i) * kLetterPitch + shift, kLettersTop + shift);
    if (!letters.empty()) DrawGlyph(image, char('0' + keyNumber + 1), kDigitLeft + shift, kDigitTop + shift);
}

void WhiteBorder(IndexedImage& image) {
    for (int x = 0; x < kWidth; ++x) {
        image.Set(x, 0, vga::White);
        image.Set(x, kHeight - 1, vga::White);
    }
    for (int y = 0; y < kHeight; ++y) {
        image.Set(0, y, vga::White);
        image.Set(kWidth - 1, y, vga::White);
    }
}

// Ring `inset` of the bevel: white along the top and left, dark grey along the bottom and
// right; the dark lines own the corners they share with the white ones, so the two bevel
// rings meet in a diagonal step at the top right and bottom left.
void BevelRing(IndexedImage& image, int inset) {
    const int right = kWidth - 1 - inset;
    const int bottom = kHeight - 1 - inset;
    for (int x = inset; x < right; ++x) image.Set(x, inset, vga::White);
    for (int y = inset; y < bottom; ++y) image.Set(inset, y, vga::White);
    for (int x = inset; x <= right; ++x) image.Set(x, bottom, vga::DarkGrey);
    for (int y = inset; y <= bottom; ++y) image.Set(right, y, vga::DarkGrey);
}

IndexedImage RaisedKey(int keyNumber) {
    IndexedImage image(kWidth, kHeight, vga::LightGrey);
    WhiteBorder(image);
    for (const auto& [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
        image.Set(x, y, vga::Black);
    BevelRing(image, 1);
    BevelRing(image, 2);
    DrawLegend(image, keyNumber, 0);
    return image;
}

IndexedImage PressedKey(int keyNumber) {
    IndexedImage image(kWidth, kHeight, vga::LightGrey);
    WhiteBorder(image);
    DrawLegend(image, keyNumber, 1);
    return image;
}

}  // namespace

IndexedImage DrawKeyFace(int keyNumber, char suffix) {
    // A focused or disabled key looks like a normal one; the blank key is never drawn pressed.
    if (suffix == 'D' && keyNumber != 0) return PressedKey(keyNumber);
    return RaisedKey(keyNumber);
}

std::vector<NamedFace> AllKeyFaces() {
    std::vector<NamedFace> faces;
    for (int key = 0; key < kKeyCount; ++key)
        for (const char suffix : kImageSuffixes)
            faces.push_back({"IDB_" + std::to_string(key) + suffix, DrawKeyFace(key, suffix)});
    return faces;
}

}  // namespace keyfaces
