#pragma once

#include "paint/Bitmap.h"
#include "paint/Geometry.h"

namespace winlite::paint {

class Canvas;

enum class MessageIcon { Exclamation, Information, Question, Stop };

inline constexpr int kMessageIconSize = 32;

// The 32 x 32 message-box icons, drawn by code on a transparent background.
[[nodiscard]] Bitmap MakeMessageIcon(MessageIcon icon);
void PaintMessageIcon(Canvas& canvas, Point at, MessageIcon icon);

}  // namespace winlite::paint
