#pragma once
// A display without a screen: windows are plain pixel buffers and the clock is virtual.
// Waiting moves the clock to the next deadline at once, so tests of timers need no real
// time; waiting with nothing that could ever happen is a fault and throws. A wait that
// watches files (a peer process's socket) waits for them in real time, and the clock moves
// on by the time that passed.

#include "ui/backend/DisplayBackend.h"

#include <stdexcept>

namespace winlite {

struct NothingToWaitFor : std::runtime_error {
    NothingToWaitFor() : std::runtime_error("the program waits for input that can never come") {}
};

class NullBackend : public DisplayBackend {
public:
    std::unique_ptr<BackendWindow> CreateWindow(int width, int height) override;
    SIZE ScreenSize() const override { return SIZE{1024, 768}; }
    std::uint64_t NowMs() override { return m_now; }
    void PollInput(InputSink&) override {}
    void WaitForEvents(std::optional<std::uint64_t> deadlineMs, std::span<pollfd> files) override;
    void SetCursor(CursorShape shape) override { m_cursor = shape; }
    bool Animates() const override { return false; }

    CursorShape Cursor() const { return m_cursor; }
    void AdvanceClock(std::uint64_t ms) { m_now += ms; }

private:
    std::uint64_t m_now = 1000;
    std::uint32_t m_nextId = 1;
    CursorShape m_cursor = CursorShape::Arrow;
};

}  // namespace winlite
