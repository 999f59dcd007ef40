/*
 * Works out the new first row from the bar's state and the pressed part, then limits it so the
 * last page stays full: page down from 12 with 6 of 20 rows visible asks for 18 and gets 14.
 */
#include "ui/controls/ScrollBar.h"

#include <algorithm>

namespace winlite {

int ScrollPositionAfter(const paint::ScrollBarLook& bar, paint::geometry::ScrollBarPart part)
{
    using Part = paint::geometry::ScrollBarPart;
    const int page = std::max(1, bar.visible);
    int next = bar.first;
    switch (part) {
    case Part::UpArrow: next -= 1; break;
    case Part::DownArrow: next += 1; break;
    case Part::PageUp: next -= page; break;
    case Part::PageDown: next += page; break;
    default: break;
    }
    return std::clamp(next, 0, std::max(0, bar.total - bar.visible));
}

}  // namespace winlite
