#pragma once
// What a press on a scroll bar does (the bar itself is drawn by paint/ListPainters.cpp): the
// list box, the text view and the open list of a drop-down list share it.

#include "paint/ControlPainters.h"

namespace winlite {

// The first row shown after a press on `part`: an arrow moves one row, the track a page.
int ScrollPositionAfter(const paint::ScrollBarLook& bar, paint::geometry::ScrollBarPart part);

}  // namespace winlite
