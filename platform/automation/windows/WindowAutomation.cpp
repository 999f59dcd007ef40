/*
 * Lets an automation server inspect and drive the program's windows. A request that concerns one
 * window names it by serial, and the serial is looked up afresh among the desktop's top-level
 * windows, so this code keeps no window pointer between requests. Input goes out through the
 * injector functions, and the outcome comes back as an ActionResult. A start and a stop function
 * are registered as a program extension: starting hooks the server into the desktop's loop as a
 * work source, and stopping unhooks it before destroying it.
 */
#include "automation/windows/WindowAutomation.h"

#include "ui/windows/Desktop.h"
#include "ui/input/InputInjector.h"
#include "ui/windows/PaintContext.h"
#include "ui/windows/ProgramExtension.h"
#include "automation/AutomationServer.h"
#include "paint/Png.h"

#include <algorithm>

namespace winlite {
namespace {

using automation::ActionResult;

automation::ScreenRect ToScreenRect(const CRect& r)
{
    return automation::ScreenRect{r.left, r.top, r.Width(), r.Height()};
}

// The server is given target when it is made, so target is declared first: members are destroyed
// in reverse order, and the server goes before the object it was given.
struct Running {
    WindowAutomation target;
    std::unique_ptr<automation::AutomationServer> server;
    int sourceToken = 0;
};

// A null pointer means that no server is running; start and stop both test for it. The static is
// built on the first call, so the order in which globals are initialized does not matter.
std::unique_ptr<Running>& Server()
{
    static std::unique_ptr<Running> running;
    return running;
}

// Keys and text reach the active window; a window that can take input is made active first.
void ActivateForInput(CWnd* window)
{
    if (window->State().enabled && Desktop::Instance().ActiveWindow() != window)
        Desktop::Instance().Activate(window);
}

}  // namespace

CWnd* WindowAutomation::FindWindow(automation::WindowHandle handle)
{
    for (CWnd* window : Desktop::Instance().TopLevels()) {
        if (window->State().serial == handle)
            return window;
    }
    return nullptr;
}

std::vector<automation::WindowInfo> WindowAutomation::Windows() const
{
    std::vector<automation::WindowInfo> windows;
    const Desktop& desktop = Desktop::Instance();
    for (CWnd* window : desktop.TopLevels()) {
        const WindowState& state = window->State();
        // The text is copied into a std::string, so the answer does not change with the window
        // afterwards.
        windows.push_back(automation::WindowInfo{state.serial, window->AutomationClass(), state.enabled, state.visible,
                                                 desktop.ActiveWindow() == window, ToScreenRect(state.rect),
                                                 std::string(state.text.View())});
    }
    return windows;
}

std::optional<std::vector<automation::ControlInfo>> WindowAutomation::Controls(automation::WindowHandle handle) const
{
    CWnd* window = FindWindow(handle);
    // An empty optional means an unknown window; a window without controls gives an empty list
    // instead.
    if (!window)
        return std::nullopt;
    std::vector<automation::ControlInfo> controls;
    for (const AutomationControl& control : window->AutomationControls())
        controls.push_back(automation::ControlInfo{control.id, control.className, control.enabled, control.visible,
                                                   control.focused, ToScreenRect(control.rect),
                                                   std::string(control.text.View())});
    return controls;
}

ActionResult WindowAutomation::Click(automation::WindowHandle handle, int id)
{
    CWnd* window = FindWindow(handle);
    if (!window)
        return ActionResult::NoSuchWindow;
    // The list is kept in a local because the iterator found below points into it.
    const std::vector<AutomationControl> controls = window->AutomationControls();
    const auto control = std::find_if(controls.begin(), controls.end(),
                                      [id](const AutomationControl& c) { return c.id == id; });
    if (control == controls.end())
        return ActionResult::NoSuchControl;
    // Hidden is tested before disabled, so a control that is both answers Hidden.
    if (!control->visible)
        return ActionResult::Hidden;
    if (!control->enabled)
        return ActionResult::Disabled;
    const CRect& r = control->rect;
    // Halves are rounded down: left 10 and width 75 give x = 10 + 37 = 47.
    const POINT middle{r.left + r.Width() / 2, r.top + r.Height() / 2};
    input::MouseDown(window, middle);
    input::MouseUp(window, middle);
    return ActionResult::Ok;
}

ActionResult WindowAutomation::Key(automation::WindowHandle handle, const automation::KeyChord& key)
{
    CWnd* window = FindWindow(handle);
    if (!window)
        return ActionResult::NoSuchWindow;
    ActivateForInput(window);
    UINT modifiers = 0;
    if (key.shift)
        modifiers |= kModShift;
    if (key.control)
        modifiers |= kModControl;
    if (key.alt)
        modifiers |= kModAlt;
    input::PressKey(key.virtualKey, modifiers);
    return ActionResult::Ok;
}

ActionResult WindowAutomation::Type(automation::WindowHandle handle, std::string_view text)
{
    CWnd* window = FindWindow(handle);
    if (!window)
        return ActionResult::NoSuchWindow;
    ActivateForInput(window);
    input::TypeText(text);
    return ActionResult::Ok;
}

ActionResult WindowAutomation::Shot(automation::WindowHandle handle, const std::string& path)
{
    CWnd* window = FindWindow(handle);
    // A window without a surface has no pixels to save and is answered like an unknown one.
    if (!window || !window->State().surface)
        return ActionResult::NoSuchWindow;
    // Paint everything afresh, so the picture does not depend on what was shown before.
    Desktop::Instance().PaintPicture(window);
    BackendWindow& surface = *window->State().surface;
    const paint::Canvas canvas = paint::Canvas::Wrap(surface.Pixels(), surface.Width(), surface.Height(), surface.Pitch());
    return paint::SavePng(canvas, path) ? ActionResult::Ok : ActionResult::Failed;
}

bool WindowAutomation::IsIdle() const
{
    return Desktop::Instance().IsIdle();
}

void StartAutomationFromEnvironment()
{
    if (Server())
        return;
    auto running = std::make_unique<Running>();
    running->server = automation::AutomationServer::FromEnvironment(running->target);
    // With no server nothing is registered, and the Running object is freed on return.
    if (!running->server)
        return;
    // The move into Server() hands over ownership but leaves the object where it is on the heap,
    // so the callbacks can keep this pointer.
    Running* raw = running.get();
    // Requests wake the loop through the server's files and are answered when it is idle.
    running->sourceToken = Desktop::Instance().AddWorkSource(
        [raw](std::vector<pollfd>& files) { raw->server->CollectFiles(files); }, [raw] { raw->server->Poll(); });
    Server() = std::move(running);
}

void StopAutomation()
{
    if (!Server())
        return;
    // The callbacks hold a raw pointer to the Running object, so they must be gone before the
    // reset destroys it.
    Desktop::Instance().RemoveWorkSource(Server()->sourceToken);
    Server().reset();
}

namespace {

// The constant exists for its initializer, which registers the pair while globals are being set
// up.
const bool installed = InstallProgramExtension({StartAutomationFromEnvironment, StopAutomation});

}  // namespace

}  // namespace winlite
