#pragma once
// What the library reads of a window: its description of itself, and the labels that name
// controls (a static whose mnemonic moves the focus to the next control labels it).

#include "ui/windows/ControlDescription.h"

#include <vector>

class CWnd;

namespace winlite::accessibility {

ControlDescription Describe(const CWnd& window);
// The controls a label names: the one its mnemonic moves to and those beside it, up to the
// next label or button.
std::vector<CWnd*> LabelTargets(const CWnd& label);
// The label that names a control, or nullptr.
CWnd* LabelOf(const CWnd& control);

}  // namespace winlite::accessibility
