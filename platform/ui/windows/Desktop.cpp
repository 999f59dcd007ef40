/*
 * Turns backend events into queued messages, hands them out to the message loops, and decides how
 * long a loop may sleep. Input enters through OnInput, which picks the target window and posts to
 * the queue; Peek then offers posted messages first, paints second and due timers last. Paint and
 * timer messages are never queued but made on demand from the windows' invalid areas and the timer
 * list. Idle handlers run beside this, for work sources and test scripts. A backend must be set
 * before anything that reads the clock, as posting and timers do.
 */
#include "ui/windows/Desktop.h"

#include "ui/dialogs/Dialog.h"
#include "ui/input/KeyboardState.h"
#include "ui/windows/PaintContext.h"

#include <algorithm>

namespace winlite {

namespace {
// Test scripts are looked at this often while the program waits.
constexpr std::uint64_t kScriptIntervalMs = 10;
constexpr UINT kMinimumTimerMs = 10;

// Picks out what PumpWhileWaiting throws away. Of the system commands just the close box counts as
// input; others stay queued.
bool IsInput(const MSG& msg)
{
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
        return true;
    case WM_SYSCOMMAND:
        return msg.wParam == SC_CLOSE;  // the close box
    default:
        return false;
    }
}

// An empty time means no limit, so it loses to one that is set: nothing and 50 give 50, 80 and 50
// give 50, and two empty ones stay empty.
std::optional<std::uint64_t> Earlier(std::optional<std::uint64_t> a, std::optional<std::uint64_t> b)
{
    if (!a)
        return b;
    if (!b)
        return a;
    return std::min(*a, *b);
}
}  // namespace

UINT CurrentModifiers()
{
    UINT mods = 0;
    if (Keyboard().IsDown(VK_SHIFT))
        mods |= kModShift;
    if (Keyboard().IsDown(VK_CONTROL))
        mods |= kModControl;
    if (Keyboard().IsDown(VK_MENU))
        mods |= kModAlt;
    return mods;
}

Desktop::Desktop() = default;

Desktop::~Desktop() = default;

Desktop& Desktop::Instance()
{
    static Desktop desktop;
    return desktop;
}

DisplayBackend& Desktop::Backend()
{
    if (!m_backend)
        throw NoDisplay();
    return *m_backend;
}

void Desktop::SetBackend(std::unique_ptr<DisplayBackend> backend)
{
    m_backend = std::move(backend);
    // Timer due times were read off the old backend's clock and mean nothing on the new one. The
    // window lists and idle handlers are kept.
    m_posted.clear();
    m_timers.clear();
    m_active = nullptr;
    m_capture = nullptr;
    Keyboard().Reset();
}

PaintResources& Desktop::Paint()
{
    if (!m_paint)
        m_paint = std::make_unique<PaintResources>();
    return *m_paint;
}

void Desktop::AddTopLevel(CWnd* window)
{
    m_topLevels.insert(m_topLevels.begin(), window);
}

void Desktop::RemoveTopLevel(CWnd* window)
{
    std::erase(m_topLevels, window);
}

void Desktop::Activate(CWnd* window)
{
    // A popup never takes the keyboard from the window that has it.
    if (window && window->State().popup)
        return;
    if (window == m_active) {
        // Another program's window may have taken the display's keyboard meanwhile (the help
        // viewer, which closes without handing it back where no window manager does so).
        if (window && window->State().surface && window->State().visible)
            window->State().surface->Raise();
        return;
    }
    m_active = window;
    if (!window)
        return;
    auto it = std::find(m_topLevels.begin(), m_topLevels.end(), window);
    // Brings the window to the front and keeps the order of the rest: with A, B, C, activating C
    // gives C, A, B.
    if (it != m_topLevels.end())
        std::rotate(m_topLevels.begin(), it, it + 1);
    if (window->State().surface && window->State().visible)
        window->State().surface->Raise();
    window->Invalidate();
}

CWnd* Desktop::FindByBackendId(std::uint32_t id) const
{
    for (CWnd* window : m_topLevels) {
        if (window->State().surface && window->State().surface->Id() == id)
            return window;
    }
    return nullptr;
}

// The queue, timers, capture and active window hold plain pointers, so this has to run before the
// window's memory goes; otherwise a later message or tick would follow a dead pointer.
void Desktop::ForgetWindow(CWnd* window)
{
    m_windows.erase(window);
    std::erase_if(m_posted, [window](const MSG& msg) { return msg.hwnd == window; });
    std::erase_if(m_timers, [window](const Timer& timer) { return timer.window == window; });
    if (m_capture == window)
        m_capture = nullptr;
    if (m_active == window)
        m_active = nullptr;
    RemoveTopLevel(window);
}

void Desktop::Post(const MSG& msg)
{
    MSG queued = msg;
    queued.time = static_cast<DWORD>(Now());
    m_posted.push_back(queued);
}

void Desktop::PostNext(const MSG& msg)
{
    MSG queued = msg;
    queued.time = static_cast<DWORD>(Now());
    // Goes in front of what already waits, so a character made from a key press comes before a key
    // release that is queued.
    m_posted.push_front(queued);
}

// Reports the topmost visible window with an invalid area but does not clear that area. The same
// window is reported again until PaintInvalid empties it.
bool Desktop::TakePaint(MSG& msg)
{
    for (CWnd* window : m_topLevels) {
        const WindowState& state = window->State();
        if (state.visible && state.surface && !state.invalid.IsRectEmpty()) {
            msg = MSG{window, WM_PAINT, 0, 0, static_cast<DWORD>(Now())};
            return true;
        }
    }
    return false;
}

bool Desktop::TakeTimer(MSG& msg, bool remove)
{
    const std::uint64_t now = Now();
    Timer* due = nullptr;
    for (Timer& timer : m_timers) {
        // The timer overdue longest wins; with equal due times it is the one earlier in the list.
        if (timer.due <= now && (!due || timer.due < due->due))
            due = &timer;
    }
    if (!due)
        return false;
    msg = MSG{due->window, due->kind == TimerKind::System ? WM_SYSTIMER : WM_TIMER, due->id, 0, static_cast<DWORD>(now)};
    // Counts from now and not from the missed time, so a late loop gets one tick instead of a
    // burst. With a period of 20 and a due time of 100, a tick taken at 175 is next due at 195;
    // the ones for 120, 140 and 160 are dropped.
    if (remove)
        due->due = now + due->periodMs;
    return true;
}

std::optional<std::uint64_t> Desktop::NextTimerDue(bool withSystemTimers) const
{
    std::optional<std::uint64_t> next;
    for (const Timer& timer : m_timers) {
        if (timer.kind == TimerKind::System && !withSystemTimers)
            continue;
        if (!next || timer.due < *next)
            next = timer.due;
    }
    return next;
}

// Polling comes first so that fresh input takes its place in the queue. A paint comes back even
// when `remove` is set, since painting alone ends it, and a timer keeps its due time unless
// `remove` is set.
bool Desktop::Peek(MSG& msg, bool remove)
{
    Backend().PollInput(*this);
    if (!m_posted.empty()) {
        msg = m_posted.front();
        if (remove)
            m_posted.pop_front();
        return true;
    }
    return TakePaint(msg) || TakeTimer(msg, remove);
}

bool Desktop::IsIdle()
{
    MSG msg;
    return !Peek(msg, false);
}

void Desktop::WaitForWork()
{
    if (!IsIdle())
        return;
    // Without a script the deadline stays empty, and the sleep is bounded only by timers, input
    // and files.
    std::optional<std::uint64_t> deadline;
    const bool scripted = std::any_of(m_pollHandlers.begin(), m_pollHandlers.end(),
                                      [](const IdleHandler& handler) { return handler.keepsTurning; });
    if (scripted)
        deadline = Now() + kScriptIntervalMs;
    SleepUntil(deadline, {});
}

void Desktop::SleepUntil(std::optional<std::uint64_t> deadlineMs, std::span<pollfd> files)
{
    // The caller's files go in first and the work sources append theirs, so the first files.size()
    // entries remain the caller's.
    std::vector<pollfd> all(files.begin(), files.end());
    for (const IdleHandler& handler : m_pollHandlers) {
        if (handler.files)
            handler.files(all);
    }
    // Clears results left from an earlier wait, which could otherwise pass for readiness now.
    for (pollfd& file : all)
        file.revents = 0;
    // A blink only changes pixels: where nobody sees them it is no reason to wait.
    Backend().WaitForEvents(Earlier(deadlineMs, NextTimerDue(Backend().Animates())), all);
    // Copies back by position. With one file from the caller and two from work sources, only entry
    // 0 returns; the sources look at their own files when their idle handlers run.
    for (std::size_t i = 0; i < files.size(); ++i)
        files[i].revents = all[i].revents;
}

void Desktop::PumpWhileWaiting()
{
    Backend().PollInput(*this);
    // Done before dispatching, so input that came in with the poll is gone before a paint or timer
    // handler runs.
    std::erase_if(m_posted, IsInput);
    MSG msg;
    // Ends because painting empties the invalid area and a taken timer moves at least 10 ms ahead.
    // Handlers may post messages here; those that are not input stay for the loop.
    while (TakePaint(msg) || TakeTimer(msg, true))
        ::DispatchMessage(&msg);
    // Passing false leaves test scripts out, so they cannot act while the program is blocked.
    RunIdleHandlers(false);
    // What the work sources did (automation's clicks) is input too.
    std::erase_if(m_posted, IsInput);
}

void Desktop::SetTimer(CWnd* window, UINT_PTR id, UINT elapseMs, TimerKind kind)
{
    // As the system does, a timer ticks at most every 10 ms, so a loop still gets idle.
    elapseMs = std::max(elapseMs, kMinimumTimerMs);
    const std::uint64_t due = Now() + elapseMs;
    // Window, id and kind together name a timer. Setting it again restarts it with the new period
    // instead of adding a second one, while a program timer and a system timer may share an id.
    for (Timer& timer : m_timers) {
        if (timer.window == window && timer.id == id && timer.kind == kind) {
            timer.periodMs = elapseMs;
            timer.due = due;
            return;
        }
    }
    m_timers.push_back(Timer{window, id, kind, elapseMs, due});
}

bool Desktop::KillTimer(CWnd* window, UINT_PTR id, TimerKind kind)
{
    // Ticks are never queued, so once the entry is gone no late one can follow.
    return std::erase_if(m_timers, [&](const Timer& t) { return t.window == window && t.id == id && t.kind == kind; }) > 0;
}

int Desktop::AddIdleHandler(IdleHandler handler)
{
    handler.token = m_nextPollToken++;
    m_pollHandlers.push_back(std::move(handler));
    // Reads the token from the stored entry because `handler` has been moved from.
    return m_pollHandlers.back().token;
}

int Desktop::AddWorkSource(FileCollector files, std::function<void()> onIdle)
{
    return AddIdleHandler(IdleHandler{0, std::move(onIdle), std::move(files), false});
}

int Desktop::AddPollHandler(std::function<void()> handler)
{
    return AddIdleHandler(IdleHandler{0, std::move(handler), {}, true});
}

void Desktop::RemovePollHandler(int token)
{
    std::erase_if(m_pollHandlers, [token](const IdleHandler& entry) { return entry.token == token; });
}

void Desktop::RunPollHandlers() { RunIdleHandlers(true); }

void Desktop::RunIdleHandlers(bool scriptsToo)
{
    // A handler that opens a modal window must not be called again from its loop.
    if (m_inPollHandlers)
        return;
    m_inPollHandlers = true;
    // Works on a copy, since a handler may add or remove handlers and so invalidate iterators into
    // the list. One added during the run waits for the next run.
    std::vector<std::pair<int, std::function<void()>>> handlers;
    for (const IdleHandler& handler : m_pollHandlers) {
        if ((scriptsToo || !handler.keepsTurning) && handler.onIdle)
            handlers.emplace_back(handler.token, handler.onIdle);
    }
    for (const auto& [token, onIdle] : handlers) {
        // An earlier handler in this run may have removed this one, whose captured state may then
        // be gone.
        const bool stillRegistered = std::any_of(m_pollHandlers.begin(), m_pollHandlers.end(),
                                                 [token](const IdleHandler& entry) { return entry.token == token; });
        if (stillRegistered)
            onIdle();
    }
    m_inPollHandlers = false;
}

CWnd* Desktop::KeyTarget() const
{
    if (!m_active)
        return nullptr;
    CWnd* focus = m_active->State().focus;
    return focus ? focus : m_active;
}

void Desktop::OnInput(const InputEvent& event)
{
    switch (event.kind) {
    case InputEvent::Kind::KeyDown:
        // The key state changes before routing, because RouteKey reads the modifiers from it:
        // pressing Shift is reported with Shift already held.
        Keyboard().KeyDown(static_cast<int>(event.virtualKey));
        RouteKey(event);
        break;
    case InputEvent::Kind::KeyUp:
        Keyboard().KeyUp(static_cast<int>(event.virtualKey));
        RouteKey(event);
        break;
    case InputEvent::Kind::Char:
        if (CWnd* target = KeyTarget(); target && m_active->State().enabled)
            Post(MSG{target, WM_CHAR, static_cast<unsigned char>(event.character), 0, 0});
        break;
    case InputEvent::Kind::MouseDown:
    case InputEvent::Kind::MouseUp:
    case InputEvent::Kind::MouseMove:
        RouteMouse(event);
        break;
    case InputEvent::Kind::Exposed:
        if (CWnd* window = FindByBackendId(event.windowId))
            window->Invalidate();
        break;
    case InputEvent::Kind::Moved:
        // The window manager or the user moved the window: its place is where it now stands.
        if (CWnd* window = FindByBackendId(event.windowId)) {
            // Shifts the rectangle without changing its size: one from (10, 20) to (110, 70) moved
            // to (30, 25) ends at (130, 75).
            CRect& rect = window->State().rect;
            rect.OffsetRect(event.x - rect.left, event.y - rect.top);
        }
        break;
    case InputEvent::Kind::CloseRequest: {
        // An event without a window id is meant for the active window.
        CWnd* window = event.windowId ? FindByBackendId(event.windowId) : m_active;
        if (window && window->State().enabled)
            Post(MSG{window, WM_SYSCOMMAND, SC_CLOSE, 0, 0});
        break;
    }
    }
}

void Desktop::RouteKey(const InputEvent& event)
{
    CWnd* target = KeyTarget();
    // A modal window's owner is disabled and takes no input; keys go to the active window.
    if (!target || !m_active->State().enabled)
        return;
    const UINT mods = CurrentModifiers();
    const bool down = event.kind == InputEvent::Kind::KeyDown;
    // When Alt is released the key state no longer shows it as held, so the key itself is tested
    // too; its release would otherwise go out as a plain WM_KEYUP.
    const bool system = (mods & kModAlt) != 0 || event.virtualKey == VK_MENU;
    const UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
    const UINT flags = event.typesApart ? kKeyTypesApart : 0;
    // The modifiers travel in the message as they were at this event, whatever keys change before
    // it is taken.
    Post(MSG{target, message, event.virtualKey, static_cast<LPARAM>(mods | flags), 0});
}

void Desktop::RouteMouse(const InputEvent& event)
{
    CWnd* window = event.windowId ? FindByBackendId(event.windowId) : m_active;
    if (!window)
        return;
    if (!window->State().enabled) {
        // A click on the owner of a modal window brings the modal window back to the front,
        // where a window manager may have raised the owner over it.
        if (event.kind == InputEvent::Kind::MouseDown && m_active && m_active != window)
            Activate(m_active);
        return;
    }
    const UINT message = event.kind == InputEvent::Kind::MouseDown ? WM_LBUTTONDOWN
                         : event.kind == InputEvent::Kind::MouseUp ? WM_LBUTTONUP
                                                                   : WM_MOUSEMOVE;
    if (message == WM_LBUTTONDOWN)
        Activate(window);

    CWnd* target = m_capture;
    // Capture counts only inside its own top-level window; over another one the target is looked
    // up afresh. The window itself is the target when no visible child is hit.
    if (!target || target->GetTopLevelParent() != window) {
        target = window;
        const POINT p{event.x, event.y};
        for (CWnd* child : window->State().children) {
            if (child->State().visible && child->HitTest(p)) {
                target = child;
                break;
            }
        }
    }
    int x = event.x;
    int y = event.y;
    // A child gets coordinates from its own corner: the point (50, 40) over a child placed at (30,
    // 25) becomes (20, 15).
    if (target != window) {
        x -= target->State().rect.left;
        y -= target->State().rect.top;
    }
    // A disabled control is never activated: its mouse input goes nowhere.
    if (!target->State().enabled)
        return;
    // As the system does, the message says which keys were held when the mouse moved.
    const UINT mods = CurrentModifiers();
    WPARAM held = 0;
    if (mods & kModShift)
        held |= MK_SHIFT;
    if (mods & kModControl)
        held |= MK_CONTROL;
    if (message == WM_LBUTTONDOWN)
        held |= MK_LBUTTON;
    // With capture the point may lie left of or above the control. An x of -5 travels as 65531 and
    // must be read back as a signed 16-bit value.
    Post(MSG{target, message, held, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)), 0});
}

void Desktop::PaintWindow(CWnd* window)
{
    PaintInvalid(window, false);
}

void Desktop::PaintPicture(CWnd* window)
{
    // Marks the window invalid first, as PaintInvalid draws nothing for an empty area.
    window->Invalidate();
    PaintInvalid(window, true);
}

void Desktop::PaintInvalid(CWnd* window, bool picture)
{
    WindowState& state = window->State();
    if (!state.surface || state.invalid.IsRectEmpty()) {
        state.invalid = CRect();
        return;
    }
    BackendWindow& surface = *state.surface;
    paint::Canvas canvas = paint::Canvas::Wrap(surface.Pixels(), surface.Width(), surface.Height(), surface.Pitch());
    const CRect area = state.invalid;
    // Cleared before painting, so an area invalidated by the paint code itself survives and leads
    // to another paint. Clearing it afterwards would lose that request.
    state.invalid = CRect();
    canvas.SetClipRect(ToPaintRect(area));
    PaintContext context(canvas, Paint(), picture);
    window->Paint(context);
    surface.Present(area);
}

}  // namespace winlite
