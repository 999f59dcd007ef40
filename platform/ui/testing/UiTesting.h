#pragma once
// Helpers for tests of windowed code without a display: a fresh desktop on the null
// backend (virtual clock, no real waiting), and a script of steps that run one at a time
// whenever the program's loop has nothing left to do, in whichever modal loop it is.

#include "ui/windows/Wnd.h"
#include "ui/testing/NullBackend.h"

#include <sys/types.h>

#include <deque>
#include <functional>
#include <memory>

namespace winlite::testing {

// Replaces the display by the null backend and forgets every window and message; installs
// the layer's shell so AfxMessageBox shows the layer's boxes, and its wait (base/Wait.h).
// Undone when it ends.
class NullDisplay {
public:
    NullDisplay();
    ~NullDisplay();
    NullDisplay(const NullDisplay&) = delete;
    NullDisplay& operator=(const NullDisplay&) = delete;

    // Moves the virtual clock on.
    void AdvanceClock(std::uint64_t ms);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Steps run when the queue is empty; a step should feed input or post messages rather than
// run a modal window itself. A loop that idles with no steps left fails the test with
// winlite::NothingToWaitFor instead of hanging (when no timer is running).
class UiScript {
public:
    UiScript();
    ~UiScript();
    UiScript(const UiScript&) = delete;
    UiScript& operator=(const UiScript&) = delete;

    UiScript& Then(std::function<void()> step);
    bool Finished() const { return m_steps.empty(); }

private:
    void RunNext();

    std::deque<std::function<void()>> m_steps;
    int m_token = 0;
};

// The null backend, counting how often the layer asks the display to bring a window to the
// front with the keyboard. Put it in place with Desktop::SetBackend inside a NullDisplay.
class RaiseCountingBackend : public NullBackend {
public:
    explicit RaiseCountingBackend(int& raises) : m_raises(raises) {}
    std::unique_ptr<BackendWindow> CreateWindow(int width, int height) override;

private:
    int& m_raises;
};

// The top-level windows of one automation class ("dialog", "messagebox"), topmost first.
std::vector<CWnd*> TopLevelsOfClass(const char* className);
// The topmost message box, or nullptr; and the text it shows.
CWnd* ActiveMessageBox();
CString MessageBoxText(CWnd* box);
// Tells the layer that the display moved a top-level window's client area to (x, y) on the
// screen, as a window manager or the user does.
void MoveOnTheDisplay(CWnd& window, int x, int y);

// Whether the thread sleeps in poll() with no time-out now, as the kernel tells: a loop that
// waits for its files and nothing else. A test waits for this before it makes a file ready,
// to show that the loop sleeps until then.
bool SleepsUntilAFileIsReady(pid_t thread);

}  // namespace winlite::testing
