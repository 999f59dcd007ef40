#pragma once
// The one seam between the windowing layer and a real display. The core keeps windows,
// messages and painting; a backend only shows pixel buffers as windows, tells the time and
// delivers raw input. SDL is one backend; tests use the null backend.

#include "ui/windows/WinTypes.h"

#include <cstdint>
#include <poll.h>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace winlite {

// Raw input as a backend or the input injector reports it. Coordinates are in the layer's
// pixels, whatever the display's scale.
struct InputEvent {
    // FocusLost: the keyboard went to another program; modes that hold the mouse (an open
    // drop-down list) end.
    // FocusOffered: the window manager offers the keyboard to a window, which takes it
    // itself or hands it on (a window manager that asks so never gives it outright).
    enum class Kind { KeyDown, KeyUp, Char, MouseDown, MouseUp, MouseMove, CloseRequest, Exposed, Moved, FocusLost, FocusOffered };
    Kind kind = Kind::KeyDown;
    std::uint32_t windowId = 0;  // the BackendWindow's id; 0 means the active window
    UINT virtualKey = 0;         // KeyDown, KeyUp
    // KeyDown: the display sends what the key types as Char events of its own (its keyboard
    // layout decides), so the key itself types nothing.
    bool typesApart = false;
    char character = 0;  // Char: a typed character in Windows-1252
    int x = 0;           // mouse: client coordinates of the window; Moved: the client area's
    int y = 0;           // new place on the screen
};

class InputSink {
public:
    virtual ~InputSink() = default;
    virtual void OnInput(const InputEvent& event) = 0;
};

enum class CursorShape { Arrow, Wait };

class BackendWindow;

// What the window manager is told of a top-level window before it is first shown.
struct WindowFrame {
    // The window that a modal window belongs to: the modal one stays above it, and goes and
    // comes back with it when it is minimized and restored. None for a main window.
    const BackendWindow* owner = nullptr;
    bool minimizeBox = false;
    bool maximizeBox = false;
};

// A pixel buffer shown as one top-level window: 32-bit pixels 0x00RRGGBB, row by row.
// Its size and place are in the layer's pixels, which a backend may show enlarged.
class BackendWindow {
public:
    virtual ~BackendWindow() = default;
    virtual std::uint32_t Id() const = 0;
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetGeometry(int x, int y, int width, int height) = 0;
    virtual void SetVisible(bool visible) = 0;
    // Brings the window to the front with the keyboard focus (it became the active window),
    // restoring it when it was minimized.
    virtual void Raise() = 0;
    // Takes the keyboard that the window manager offered, asking for nothing more.
    virtual void TakeFocus() {}
    virtual void SetCloseBoxEnabled(bool enabled) = 0;
    virtual void SetFrame(const WindowFrame& /*frame*/) {}
    virtual void SetIcon(const std::uint32_t* argbPixels, int width, int height) = 0;
    virtual std::uint32_t* Pixels() = 0;
    virtual int Pitch() const = 0;  // bytes per row
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Shows the pixels of this rectangle (client coordinates) on the display.
    virtual void Present(const RECT& rect) = 0;
};

class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;
    virtual std::unique_ptr<BackendWindow> CreateWindow(int width, int height) = 0;
    // A window without a frame that shows above the others where it is put and never takes
    // the keyboard (the open list of a drop-down list). A display without such windows
    // makes a plain one.
    virtual std::unique_ptr<BackendWindow> CreatePopupWindow(int width, int height) { return CreateWindow(width, height); }
    virtual SIZE ScreenSize() const = 0;
    virtual std::uint64_t NowMs() = 0;
    // Reports the input that arrived; never waits.
    virtual void PollInput(InputSink& sink) = 0;
    // Sleeps until input arrives, one of `files` is ready (its revents are then set), or
    // `deadlineMs` (NowMs time) passes; without a deadline, for as long as that takes. The
    // null backend moves its clock instead of sleeping when no file is given.
    virtual void WaitForEvents(std::optional<std::uint64_t> deadlineMs, std::span<pollfd> files) = 0;
    virtual void SetCursor(CursorShape shape) = 0;
    // Whether someone sees what changes by itself (the caret's blink), so that a wait ends for
    // it. A display whose input can never come (the tests' null display) answers false: a
    // program there that waits for nothing but a blink waits for ever.
    virtual bool Animates() const { return true; }
};

}  // namespace winlite
