#pragma once

#include "paint/IndexedImage.h"

namespace icons {

inline constexpr int kIconSize = 32;

// The game's icon: a grey and white desk phone seen from the front, its handset on top and
// a keypad of twelve dark keys, on a transparent background.
[[nodiscard]] winlite::paint::IndexedImage DrawPhoneIcon();
// The installer's icon: a grey 3.5-inch diskette with a white label and a darker metal
// shutter at its bottom edge, on a transparent background.
[[nodiscard]] winlite::paint::IndexedImage DrawSetupIcon();
// The installer's question: a white question mark on a green disc.
[[nodiscard]] winlite::paint::IndexedImage DrawQuestionIcon();

}  // namespace icons
