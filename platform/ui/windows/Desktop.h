#pragma once
// The program's windowing state: its top-level windows (topmost first), the active window,
// the mouse capture, the message queue and timers, and the display backend. There is one
// desktop per program, as the framework has one application.

#include "ui/windows/Wnd.h"
#include "ui/windows/WindowRegistry.h"
#include "ui/backend/DisplayBackend.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

namespace winlite {

class PaintResources;
class QuitRequests;

struct NoDisplay : std::logic_error {
    NoDisplay() : std::logic_error("winlite: no display yet (RunApplication starts one)") {}
};

class Desktop : public InputSink {
public:
    Desktop();
    ~Desktop() override;

    static Desktop& Instance();
    // Replaces the backend (tests, the start of a program). Existing windows must be gone.
    void SetBackend(std::unique_ptr<DisplayBackend> backend);
    // The display; before RunApplication (or a test) has put one in place, a call that needs
    // it throws NoDisplay.
    DisplayBackend& Backend();
    std::uint64_t Now() { return Backend().NowMs(); }

    // Top-level windows.
    void AddTopLevel(CWnd* window);
    void RemoveTopLevel(CWnd* window);
    const std::vector<CWnd*>& TopLevels() const { return m_topLevels; }
    CWnd* ActiveWindow() const { return m_active; }
    void Activate(CWnd* window);
    CWnd* FindByBackendId(std::uint32_t id) const;
    // Every window that exists, children included, by its handle: a handle the registry does
    // not name is stale and is never followed.
    HWND AddWindow(CWnd* window) { return m_windows.Add(window); }
    bool IsWindow(HWND hwnd) const { return m_windows.Contains(hwnd); }
    CWnd* FindWindow(HWND hwnd) const { return m_windows.Find(hwnd); }
    // Forgets everything that refers to a window that goes away, its handle included.
    void ForgetWindow(CWnd* window);

    // Mouse capture: the control that gets the mouse while a button is held.
    void SetCapture(CWnd* window) { m_capture = window; }
    CWnd* Capture() const { return m_capture; }

    // The queue.
    void Post(const MSG& msg);
    // Queues a message to be taken next (the character that TranslateMessage makes).
    void PostNext(const MSG& msg);
    bool Peek(MSG& msg, bool remove);
    // Sleeps until input, the next timer or a work source needs the loop (returns at once
    // when something waits already).
    void WaitForWork();
    // Sleeps until input, the next timer, a work source or one of `files` needs attention,
    // or until `deadlineMs` passes, whatever waits in the queue. Used by waits that take no
    // messages (see PumpWhileWaiting).
    void SleepUntil(std::optional<std::uint64_t> deadlineMs, std::span<pollfd> files);
    // For a wait that blocks the program (a DDE transaction): paints and timer ticks are
    // dispatched, input that arrived is thrown away, other messages stay queued, and the
    // work sources are served.
    void PumpWhileWaiting();
    // Answers whether the queue is empty and nothing is due (used by automation's idle).
    bool IsIdle();

    // The system's quit requests, which every pump serves (RunApplication puts them in
    // place; nullptr: none are served).
    void SetQuitRequests(QuitRequests* requests)
    {
        m_quitRequests = requests;
        m_servingQuit = false;
    }
    // Ends the program through CWinApp::OnQuitRequest when a quit request came. Called by
    // every pump: Peek (so PeekMessage and each loop), PumpWhileWaiting and RunPollHandlers.
    void ServeQuitRequest();

    // Timers. A program's ticks arrive as WM_TIMER; the layer's own (the caret's blink) as
    // WM_SYSTIMER, with ids of their own.
    enum class TimerKind { Program, System };
    void SetTimer(CWnd* window, UINT_PTR id, UINT elapseMs, TimerKind kind = TimerKind::Program);
    bool KillTimer(CWnd* window, UINT_PTR id, TimerKind kind = TimerKind::Program);

    // A source of work besides input and timers (the automation server, the help viewer's
    // end). Each time a loop is about to sleep, `files` adds the files whose readiness wakes
    // it; `onIdle` runs whenever a loop has nothing left to do, after such a wake-up too.
    using FileCollector = std::function<void(std::vector<pollfd>&)>;
    int AddWorkSource(FileCollector files, std::function<void()> onIdle);
    void RemoveWorkSource(int token) { RemovePollHandler(token); }

    // A source that takes part in every sleep with files and a time-out of its own (GLib's
    // context, for the accessibility bridge): before the sleep `prepare` adds its files and
    // answers the longest it lets the loop sleep, in ms (nothing: no limit); after it, `finish`
    // gets those files back with what the sleep found.
    using SleepPrepare = std::function<std::optional<int>(std::vector<pollfd>&)>;
    using SleepFinish = std::function<void(std::span<const pollfd>)>;
    int AddSleepSource(SleepPrepare prepare, SleepFinish finish);
    void RemoveSleepSource(int token);

    // For test scripts: a handler run whenever a loop has nothing left to do, which keeps
    // the loop turning every 10 ms of the display's clock while it is registered (on the
    // null display that clock is virtual: no real time passes).
    int AddPollHandler(std::function<void()> handler);
    void RemovePollHandler(int token);
    // Runs the idle handlers of work sources and test scripts.
    void RunPollHandlers();

    // Called on every message delivered to a window (tests record sequences with it).
    using MessageSpy = std::function<void(HWND, UINT, WPARAM, LPARAM)>;
    void SetMessageSpy(MessageSpy spy) { m_spy = std::move(spy); }
    void Spy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (m_spy)
            m_spy(hwnd, message, wParam, lParam);
    }

    // Input from the backend and the injector becomes messages here.
    void OnInput(const InputEvent& event) override;

    PaintResources& Paint();

    // Paints one top-level window's invalid part and shows it.
    void PaintWindow(CWnd* window);
    // Paints the whole window afresh for a picture of it (PaintContext::IsPicture).
    void PaintPicture(CWnd* window);

private:
    struct Timer {
        HWND window;
        UINT_PTR id;
        TimerKind kind;
        UINT periodMs;
        std::uint64_t due;
    };
    bool TakePaint(MSG& msg);
    bool TakeTimer(MSG& msg, bool remove);
    std::optional<std::uint64_t> NextTimerDue(bool withSystemTimers) const;
    void PaintInvalid(CWnd* window, bool picture);
    void RouteKey(const InputEvent& event);
    void RouteMouse(const InputEvent& event);
    CWnd* KeyTarget() const;

    std::unique_ptr<DisplayBackend> m_backend;
    WindowRegistry m_windows;
    std::vector<CWnd*> m_topLevels;
    CWnd* m_active = nullptr;
    CWnd* m_capture = nullptr;
    std::deque<MSG> m_posted;
    std::vector<Timer> m_timers;
    struct IdleHandler {
        int token;
        std::function<void()> onIdle;
        FileCollector files;  // empty for test scripts
        bool keepsTurning;    // a test script
    };
    int AddIdleHandler(IdleHandler handler);
    void RunIdleHandlers(bool scriptsToo);

    struct SleepSource {
        int token;
        SleepPrepare prepare;
        SleepFinish finish;
    };
    std::vector<SleepSource> m_sleepSources;
    // Hands each sleep source its files, all[start, ends[0]), all[ends[0], ends[1]) ...
    void FinishSleepSources(std::vector<pollfd>& all, std::size_t start, const std::vector<std::size_t>& ends);

    std::vector<IdleHandler> m_pollHandlers;
    int m_nextPollToken = 1;
    bool m_inPollHandlers = false;
    MessageSpy m_spy;
    std::unique_ptr<PaintResources> m_paint;
    QuitRequests* m_quitRequests = nullptr;
    bool m_servingQuit = false;
};

// The modifier keys held now (kModShift, kModControl, kModAlt).
UINT CurrentModifiers();

}  // namespace winlite
