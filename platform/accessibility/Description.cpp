#include "accessibility/Description.h"

#include "ui/windows/Wnd.h"

#include <algorithm>

namespace winlite::accessibility {
namespace {

bool IsLabel(const CWnd& window)
{
    const ControlDescription description = window.Describe();
    return description.role == ControlRole::Label && description.mnemonic != 0;
}

}  // namespace

ControlDescription Describe(const CWnd& window) { return window.Describe(); }

// A label names the controls that follow it up to the next label or push button: the one its
// mnemonic moves to, and those that go with it (the entry beside a drive list).
std::vector<CWnd*> LabelTargets(const CWnd& label)
{
    std::vector<CWnd*> targets;
    CWnd* parent = label.GetParent();
    if (!parent || !IsLabel(label) || (label.GetStyle() & WS_CHILD) == 0)
        return targets;
    const auto& siblings = parent->State().children;
    auto at = std::find(siblings.begin(), siblings.end(), &label);
    if (at == siblings.end())
        return targets;
    for (++at; at != siblings.end(); ++at) {
        const ControlRole role = (*at)->Describe().role;
        if (role == ControlRole::Label || role == ControlRole::PushButton || role == ControlRole::Grouping)
            break;
        if ((*at)->GetStyle() & WS_TABSTOP)
            targets.push_back(*at);
    }
    return targets;
}

CWnd* LabelOf(const CWnd& control)
{
    CWnd* parent = control.GetParent();
    if (!parent || (control.GetStyle() & WS_CHILD) == 0 || !(control.GetStyle() & WS_TABSTOP))
        return nullptr;
    const auto& siblings = parent->State().children;
    auto at = std::find(siblings.begin(), siblings.end(), &control);
    while (at != siblings.begin()) {
        --at;
        if (IsLabel(**at)) {
            const std::vector<CWnd*> targets = LabelTargets(**at);
            return std::find(targets.begin(), targets.end(), &control) != targets.end() ? *at : nullptr;
        }
    }
    return nullptr;
}

}  // namespace winlite::accessibility
