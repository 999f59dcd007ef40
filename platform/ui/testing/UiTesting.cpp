/*
 * Runs windowed code on a null display and drives it from inside its own message loop. NullDisplay
 * installs a backend, shell and waiter for as long as it lives; UiScript registers a poll handler
 * with the Desktop and runs one step whenever the loop is idle. The remaining helpers find
 * windows, report a move or look at a thread's state.
 */
#include "ui/testing/UiTesting.h"

#include "ui/testing/ForwardingWindow.h"
#include "ui/windows/Desktop.h"
#include "ui/windows/WindowShell.h"
#include "ui/windows/WindowWaiter.h"
#include "ui/testing/NullBackend.h"

#include <sys/syscall.h>

#include <fstream>
#include <string>
#include <string_view>

namespace winlite::testing {

struct NullDisplay::Impl {
    WindowShell shell;
    WindowWaiter waiter;
    NullBackend* backend = nullptr;
};

NullDisplay::NullDisplay() : m_impl(std::make_unique<Impl>())
{
    RegisterFrameworkStrings();
    auto backend = std::make_unique<NullBackend>();
    // Taken before the move below empties the pointer; the Desktop is handed the ownership.
    m_impl->backend = backend.get();
    Desktop::Instance().SetBackend(std::move(backend));
    InstallShell(&m_impl->shell);
    InstallWaiter(&m_impl->waiter);
}

NullDisplay::~NullDisplay()
{
    // The shell and waiter live in m_impl, which is destroyed after this body, so they are
    // uninstalled first.
    InstallWaiter(nullptr);
    InstallShell(nullptr);
    Desktop::Instance().SetMessageSpy(nullptr);
    Desktop::Instance().SetBackend(std::make_unique<NullBackend>());
}

void NullDisplay::AdvanceClock(std::uint64_t ms)
{
    m_impl->backend->AdvanceClock(ms);
}

UiScript::UiScript()
{
    m_token = Desktop::Instance().AddPollHandler([this] { RunNext(); });
}

UiScript::~UiScript()
{
    if (m_token)
        Desktop::Instance().RemovePollHandler(m_token);
}

UiScript& UiScript::Then(std::function<void()> step)
{
    m_steps.push_back(std::move(step));
    // The handler is dropped when the last step is taken, so a later step has to register it
    // again.
    if (!m_token)
        m_token = Desktop::Instance().AddPollHandler([this] { RunNext(); });
    return *this;
}

void UiScript::RunNext()
{
    if (m_steps.empty() || !Desktop::Instance().IsIdle())
        return;
    // Taken off the queue before it runs, since a step may add others through Then or enter a loop
    // that comes back here.
    auto step = std::move(m_steps.front());
    m_steps.pop_front();
    if (m_steps.empty()) {
        // With nothing left to do the loop may wait for good: let the null backend say so.
        Desktop::Instance().RemovePollHandler(m_token);
        m_token = 0;
    }
    step();
}

namespace {

class RaiseCountingWindow : public ForwardingWindow {
public:
    RaiseCountingWindow(std::unique_ptr<BackendWindow> inner, int& raises) : ForwardingWindow(std::move(inner)), m_raises(raises) {}
    // Counted, but not passed on to the inner window.
    void Raise() override { ++m_raises; }

private:
    int& m_raises;
};

}  // namespace

std::unique_ptr<BackendWindow> RaiseCountingBackend::CreateWindow(int width, int height)
{
    return std::make_unique<RaiseCountingWindow>(NullBackend::CreateWindow(width, height), m_raises);
}

std::vector<CWnd*> TopLevelsOfClass(const char* className)
{
    std::vector<CWnd*> windows;
    for (CWnd* window : Desktop::Instance().TopLevels()) {
        if (std::string_view(window->AutomationClass()) == className)
            windows.push_back(window);
    }
    return windows;
}

CWnd* ActiveMessageBox()
{
    const auto boxes = TopLevelsOfClass("messagebox");
    return boxes.empty() ? nullptr : boxes.front();
}

CString MessageBoxText(CWnd* box)
{
    if (!box)
        return CString();
    // The message text is the box's one static control; the icon is painted and is no child.
    for (CWnd* child : box->State().children) {
        if (std::string_view(child->AutomationClass()) == "static")
            return child->State().text;
    }
    return CString();
}

void MoveOnTheDisplay(CWnd& window, int x, int y)
{
    InputEvent event;
    event.kind = InputEvent::Kind::Moved;
    event.windowId = window.State().surface->Id();
    event.x = x;
    event.y = y;
    Desktop::Instance().OnInput(event);
}

bool SleepsUntilAFileIsReady(pid_t thread)
{
    std::ifstream file("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    if (!(file >> number))
        return false;  // "running"
    std::string args[3];
    file >> args[0] >> args[1] >> args[2];
    // The kernel lists the arguments in hex. For poll the third is the time-out, an int, so only
    // its low 32 bits count; for ppoll it is a pointer, null when no time-out is given.
    const unsigned long third = std::stoul(args[2], nullptr, 16);
#ifdef SYS_poll
    if (number == SYS_poll)
        return (third & 0xFFFFFFFFu) == 0xFFFFFFFFu;  // a time-out of -1
#endif
    return number == SYS_ppoll && third == 0;  // no time-out given
}

}  // namespace winlite::testing
