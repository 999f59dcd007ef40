#pragma once
// Pictures of windows for tests: what a top-level window shows, saved as a PNG and compared
// with a reference picture (paint/testing/ReferenceImage.h).

#include "ui/windows/Wnd.h"

#include <string>

namespace winlite::testing {

// Saves the client area of a top-level window as a PNG, painting first what waits to be
// painted; false when there is no window or it cannot be saved.
bool SaveWindowImage(CWnd* window, const std::string& path);
// Saves the window at `shotPath` and compares it with the PNG at `referencePath`: nothing
// when they are the same, else what differs.
std::string CompareWindowWithReference(CWnd* window, const std::string& shotPath, const std::string& referencePath);

}  // namespace winlite::testing
