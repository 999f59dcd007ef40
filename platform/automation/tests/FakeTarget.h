/*
 * Answers the automation calls from public containers that a test can read and change between
 * calls. A window's handle ties its entry in windows to its list in controls, but the two are
 * looked up apart: listing the windows reads the first, while requests about one window go by the
 * second. Carried out requests end up in actions or keys, and refused ones leave no trace there,
 * so a test can compare the whole record with what it expects.
 */
#pragma once
// A target with two windows and a few controls, recording what it was asked to do.

#include "automation/AutomationTarget.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace winlite::automation::testing {

class FakeTarget : public AutomationTarget {
public:
    FakeTarget()
    {
        windows = {
            {7, "messagebox", true, true, true, {100, 80, 300, 120}, "Demo \"box\""},
            {3, "dialog", false, true, false, {10, 20, 562, 342}, "Winlite Demo"},
        };
        // Control 102 is visible but disabled and 103 enabled but hidden, so either refusal of
        // Click can be had on its own. The line break in the last text makes the protocol escape
        // something.
        controls[3] = {
            {101, "edit", true, true, true, {8, 8, 100, 24}, "HELLO"},
            {102, "button", false, true, false, {8, 40, 80, 28}, "&Off"},
            {103, "button", true, false, false, {8, 80, 80, 28}, "Hidden"},
            {-1, "static", true, true, false, {8, 120, 200, 16}, "line one\nline two"},
        };
        controls[7] = {{1, "defbutton", true, true, true, {110, 80, 80, 28}, "OK"}};
    }

    std::vector<WindowInfo> Windows() const override { return windows; }

    std::optional<std::vector<ControlInfo>> Controls(WindowHandle window) const override
    {
        auto found = controls.find(window);
        if (found == controls.end())
            return std::nullopt;
        return found->second;
    }

    ActionResult Click(WindowHandle window, int id) override
    {
        // Runs before the lookup and before anything is recorded, so a test can act in the middle
        // of a request, for instance poll the server again. It runs even when the click is then
        // refused.
        if (onClick)
            onClick();
        auto control = Find(window, id);
        if (!control.first)
            return control.second;
        if (!control.first->enabled)
            return ActionResult::Disabled;
        if (!control.first->visible)
            return ActionResult::Hidden;
        actions.push_back("click " + std::to_string(window) + " " + std::to_string(id));
        return ActionResult::Ok;
    }

    ActionResult Key(WindowHandle window, const KeyChord& key) override
    {
        // A window counts as known when controls has its handle, even while windows does not list
        // it.
        if (!controls.contains(window))
            return ActionResult::NoSuchWindow;
        keys.push_back(key);
        return ActionResult::Ok;
    }

    ActionResult Type(WindowHandle window, std::string_view text) override
    {
        if (!controls.contains(window))
            return ActionResult::NoSuchWindow;
        actions.push_back("type " + std::string(text));
        return ActionResult::Ok;
    }

    ActionResult Shot(WindowHandle window, const std::string& path) override
    {
        if (!controls.contains(window))
            return ActionResult::NoSuchWindow;
        // Recorded before the path decides the result, so a failed shot shows up in actions too.
        // No image is written.
        actions.push_back("shot " + path);
        return path.starts_with("/nonexistent/") ? ActionResult::Failed : ActionResult::Ok;
    }

    bool IsIdle() const override { return idle; }

    std::vector<WindowInfo> windows;
    std::map<WindowHandle, std::vector<ControlInfo>> controls;
    std::vector<std::string> actions;
    std::vector<KeyChord> keys;
    std::function<void()> onClick;
    bool idle = true;

private:
    // The pointer leads into controls and holds until that list changes. With a repeated id the
    // first control wins.
    std::pair<const ControlInfo*, ActionResult> Find(WindowHandle window, int id) const
    {
        auto found = controls.find(window);
        if (found == controls.end())
            return {nullptr, ActionResult::NoSuchWindow};
        for (const auto& control : found->second) {
            if (control.id == id)
                return {&control, ActionResult::Ok};
        }
        return {nullptr, ActionResult::NoSuchControl};
    }
};

}  // namespace winlite::automation::testing
