/*
 * Makes keyboard, mouse and close events in code and hands them to the desktop's input entry
 * point. Key events name no window, while mouse and close events carry the id of a top-level
 * window's surface. The larger actions, such as typing text or clicking a control, are built from
 * single down and up events.
 */
#include "ui/input/InputInjector.h"

#include "ui/windows/Desktop.h"
#include "ui/input/KeyMap.h"

namespace winlite::input {
namespace {

void Send(InputEvent event)
{
    Desktop::Instance().OnInput(event);
}

void Key(InputEvent::Kind kind, UINT virtualKey)
{
    InputEvent event;
    event.kind = kind;
    event.virtualKey = virtualKey;
    Send(event);
}

// Without a surface there is no id to address, so the event is dropped. The point is relative to
// the top-level window.
void Mouse(InputEvent::Kind kind, CWnd* topLevel, POINT point)
{
    if (!topLevel || !topLevel->State().surface)
        return;
    InputEvent event;
    event.kind = kind;
    event.windowId = topLevel->State().surface->Id();
    event.x = point.x;
    event.y = point.y;
    Send(event);
}

}  // namespace

void KeyDown(UINT virtualKey)
{
    Key(InputEvent::Kind::KeyDown, virtualKey);
}

void KeyUp(UINT virtualKey)
{
    Key(InputEvent::Kind::KeyUp, virtualKey);
}

// Modifiers enclose the key, so they are already down when it arrives. Control with Shift and A
// sends Control down, Shift down, A down, A up, Control up, Shift up.
void PressKey(UINT virtualKey, UINT modifiers)
{
    const struct {
        UINT bit;
        UINT key;
    } modifierKeys[] = {{kModControl, VK_CONTROL}, {kModAlt, VK_MENU}, {kModShift, VK_SHIFT}};
    for (const auto& m : modifierKeys) {
        if (modifiers & m.bit)
            KeyDown(m.key);
    }
    KeyDown(virtualKey);
    KeyUp(virtualKey);
    for (const auto& m : modifierKeys) {
        if (modifiers & m.bit)
            KeyUp(m.key);
    }
}

void TypeText(std::string_view text)
{
    for (const char ch : text) {
        UINT virtualKey = 0;
        bool shift = false;
        if (KeyForChar(ch, virtualKey, shift)) {
            PressKey(virtualKey, shift ? kModShift : 0);
        } else {
            // A character without a key on the map is sent directly as a Char event, with no key
            // down or up.
            InputEvent event;
            event.kind = InputEvent::Kind::Char;
            event.character = ch;
            Send(event);
        }
    }
}

void MouseDown(CWnd* topLevel, POINT point)
{
    Mouse(InputEvent::Kind::MouseDown, topLevel, point);
}

void MouseUp(CWnd* topLevel, POINT point)
{
    Mouse(InputEvent::Kind::MouseUp, topLevel, point);
}

void MouseMove(CWnd* topLevel, POINT point)
{
    Mouse(InputEvent::Kind::MouseMove, topLevel, point);
}

// Presses and releases at the middle of the window without a move event first.
void Click(CWnd* window)
{
    if (!window)
        return;
    CWnd* top = window->GetTopLevelParent();
    CRect rect = window->State().rect;
    // A top-level window's own position must not count: a rectangle of 100, 50, 300, 150 becomes
    // 0, 0, 200, 100, with its middle at 100, 50.
    if (top == window)
        rect = CRect(0, 0, rect.Width(), rect.Height());
    const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    MouseDown(top, middle);
    MouseUp(top, middle);
}

// Sends a close request rather than closing the window, so the receiver can still refuse.
void CloseBox(CWnd* topLevel)
{
    if (!topLevel || !topLevel->State().surface)
        return;
    InputEvent event;
    event.kind = InputEvent::Kind::CloseRequest;
    event.windowId = topLevel->State().surface->Id();
    Send(event);
}

}  // namespace winlite::input
