#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "paint/IndexedImage.h"

namespace keyfaces {

// The face of a phone key, 49 x 46 pixels in black, greys and white.
inline constexpr int kWidth = 49;
inline constexpr int kHeight = 46;
// Where the raised key's legend stands: the group's three capitals, then the digit below.
inline constexpr int kLettersTop = 8;
inline constexpr int kLettersLeft = 10;
inline constexpr int kLetterPitch = 10;  // 8 pixels of glyph and 2 of space
inline constexpr int kDigitTop = 26;
inline constexpr int kDigitLeft = 20;

inline constexpr int kKeyCount = 9;  // the blank key 0 and the keys 1 to 8
// The images of a face, in the order normal, pressed, focused, disabled.
inline constexpr std::string_view kImageSuffixes = "UDFX";

// One image of a key: `suffix` is one of kImageSuffixes.
[[nodiscard]] winlite::paint::IndexedImage DrawKeyFace(int keyNumber, char suffix);

struct NamedFace {
    std::string name;  // "IDB_0U" ... "IDB_8X"
    winlite::paint::IndexedImage image;
};
// All 36 images.
[[nodiscard]] std::vector<NamedFace> AllKeyFaces();

}  // namespace keyfaces
