// The desktop's queue and timers, the sleeps of its loops, and the work sources that run
// beside them.

#include "ui/windows/Desktop.h"

#include "base/Shell.h"
#include "ui/windows/QuitRequests.h"
#include "ui/windows/WinApp.h"

#include <algorithm>

namespace winlite {

namespace {
// Test scripts are looked at this often while the program waits.
constexpr std::uint64_t kScriptIntervalMs = 10;
constexpr UINT kMinimumTimerMs = 10;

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

std::optional<std::uint64_t> Earlier(std::optional<std::uint64_t> a, std::optional<std::uint64_t> b)
{
    if (!a)
        return b;
    if (!b)
        return a;
    return std::min(*a, *b);
}
}  // namespace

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
    m_posted.push_front(queued);
}

bool Desktop::TakeTimer(MSG& msg, bool remove)
{
    const std::uint64_t now = Now();
    Timer* due = nullptr;
    for (Timer& timer : m_timers) {
        if (timer.due <= now && (!due || timer.due < due->due))
            due = &timer;
    }
    if (!due)
        return false;
    msg = MSG{due->window, due->kind == TimerKind::System ? WM_SYSTIMER : WM_TIMER, due->id, 0, static_cast<DWORD>(now)};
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

bool Desktop::Peek(MSG& msg, bool remove)
{
    ServeQuitRequest();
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
    std::optional<std::uint64_t> deadline;
    const bool scripted = std::any_of(m_pollHandlers.begin(), m_pollHandlers.end(),
                                      [](const IdleHandler& handler) { return handler.keepsTurning; });
    if (scripted)
        deadline = Now() + kScriptIntervalMs;
    SleepUntil(deadline, {});
}

void Desktop::SleepUntil(std::optional<std::uint64_t> deadlineMs, std::span<pollfd> files)
{
    std::vector<pollfd> all(files.begin(), files.end());
    if (m_quitRequests && !m_servingQuit)
        all.push_back(pollfd{m_quitRequests->WakeFd(), POLLIN, 0});
    for (const IdleHandler& handler : m_pollHandlers) {
        if (handler.files)
            handler.files(all);
    }
    // A blink only changes pixels: where nobody sees them it is no reason to wait.
    std::optional<std::uint64_t> deadline = Earlier(deadlineMs, NextTimerDue(Backend().Animates()));
    // Each sleep source's files follow the others', in the order the sources came.
    const std::size_t sourcesStart = all.size();
    std::vector<std::size_t> sourceEnds;
    for (const SleepSource& source : m_sleepSources) {
        if (const std::optional<int> timeout = source.prepare(all))
            deadline = Earlier(deadline, Now() + static_cast<std::uint64_t>(std::max(*timeout, 0)));
        sourceEnds.push_back(all.size());
    }
    for (pollfd& file : all)
        file.revents = 0;
    Backend().WaitForEvents(deadline, all);
    for (std::size_t i = 0; i < files.size(); ++i)
        files[i].revents = all[i].revents;
    if (!m_sleepSources.empty())
        FinishSleepSources(all, sourcesStart, sourceEnds);
}

void Desktop::FinishSleepSources(std::vector<pollfd>& all, std::size_t start, const std::vector<std::size_t>& ends)
{
    // A backend that returned at once without looking at the files leaves them unread: look
    // again without waiting, so that each source sees what is ready.
    ::poll(all.data() + start, all.size() - start, 0);
    const std::vector<SleepSource> sources = m_sleepSources;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        sources[i].finish(std::span<const pollfd>(all.data() + start, ends[i] - start));
        start = ends[i];
    }
}

void Desktop::PumpWhileWaiting()
{
    ServeQuitRequest();
    Backend().PollInput(*this);
    std::erase_if(m_posted, IsInput);
    MSG msg;
    while (TakePaint(msg) || TakeTimer(msg, true))
        ::DispatchMessage(&msg);
    RunIdleHandlers(false);
    // What the work sources did (automation's clicks) is input too.
    std::erase_if(m_posted, IsInput);
}

void Desktop::SetTimer(CWnd* window, UINT_PTR id, UINT elapseMs, TimerKind kind)
{
    // As the system does, a timer ticks at most every 10 ms, so a loop still gets idle.
    elapseMs = std::max(elapseMs, kMinimumTimerMs);
    const std::uint64_t due = Now() + elapseMs;
    const HWND hwnd = window->m_hWnd;
    if (!hwnd)
        return;
    for (Timer& timer : m_timers) {
        if (timer.window == hwnd && timer.id == id && timer.kind == kind) {
            timer.periodMs = elapseMs;
            timer.due = due;
            return;
        }
    }
    m_timers.push_back(Timer{hwnd, id, kind, elapseMs, due});
}

bool Desktop::KillTimer(CWnd* window, UINT_PTR id, TimerKind kind)
{
    const HWND hwnd = window->m_hWnd;
    return std::erase_if(m_timers, [&](const Timer& t) { return t.window == hwnd && t.id == id && t.kind == kind; }) > 0;
}

int Desktop::AddIdleHandler(IdleHandler handler)
{
    handler.token = m_nextPollToken++;
    m_pollHandlers.push_back(std::move(handler));
    return m_pollHandlers.back().token;
}

int Desktop::AddWorkSource(FileCollector files, std::function<void()> onIdle)
{
    return AddIdleHandler(IdleHandler{0, std::move(onIdle), std::move(files), false});
}

int Desktop::AddSleepSource(SleepPrepare prepare, SleepFinish finish)
{
    const int token = m_nextPollToken++;
    m_sleepSources.push_back(SleepSource{token, std::move(prepare), std::move(finish)});
    return token;
}

void Desktop::RemoveSleepSource(int token)
{
    std::erase_if(m_sleepSources, [token](const SleepSource& source) { return source.token == token; });
}

int Desktop::AddPollHandler(std::function<void()> handler)
{
    return AddIdleHandler(IdleHandler{0, std::move(handler), {}, true});
}

void Desktop::RemovePollHandler(int token)
{
    std::erase_if(m_pollHandlers, [token](const IdleHandler& entry) { return entry.token == token; });
}

void Desktop::RunPollHandlers()
{
    ServeQuitRequest();
    RunIdleHandlers(true);
}

void Desktop::ServeQuitRequest()
{
    // The program's own ending may pump again: it is not asked to end a second time.
    if (!m_quitRequests || m_servingQuit || !m_quitRequests->Take())
        return;
    m_servingQuit = true;
    struct Serving {
        bool& flag;
        ~Serving() { flag = false; }  // only a test's OnQuitRequest comes back, by an exception
    } serving{m_servingQuit};
    if (CWinApp* app = AfxGetApp())
        app->OnQuitRequest();
    ExitProcess(0);
}

void Desktop::RunIdleHandlers(bool scriptsToo)
{
    // A handler that opens a modal window must not be called again from its loop.
    if (m_inPollHandlers)
        return;
    m_inPollHandlers = true;
    // Also when a handler leaves by an exception (a test's).
    struct Running {
        bool& flag;
        ~Running() { flag = false; }
    } running{m_inPollHandlers};
    std::vector<std::pair<int, std::function<void()>>> handlers;
    for (const IdleHandler& handler : m_pollHandlers) {
        if ((scriptsToo || !handler.keepsTurning) && handler.onIdle)
            handlers.emplace_back(handler.token, handler.onIdle);
    }
    for (const auto& [token, onIdle] : handlers) {
        const bool stillRegistered = std::any_of(m_pollHandlers.begin(), m_pollHandlers.end(),
                                                 [token](const IdleHandler& entry) { return entry.token == token; });
        if (stillRegistered)
            onIdle();
    }
}

}  // namespace winlite
