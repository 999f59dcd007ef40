/*
 * Keeps windows as pixel vectors in memory and runs a virtual clock for them. The clock moves on
 * inside WaitForEvents: straight to the deadline when there are no files, or after a real poll
 * when there are. Each path keeps it from running backwards.
 */
#include "ui/testing/NullBackend.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace winlite {
namespace {

class MemoryWindow : public BackendWindow {
public:
    MemoryWindow(std::uint32_t id, int width, int height)
        : m_id(id), m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width * height))
    {
    }
    std::uint32_t Id() const override { return m_id; }
    void SetTitle(const std::string& title) override { m_title = title; }
    void SetGeometry(int, int, int width, int height) override
    {
        // An unchanged size keeps the picture. A new size clears it and may move the buffer, so a
        // pointer from Pixels() must be fetched again.
        if (width == m_width && height == m_height)
            return;
        m_width = width;
        m_height = height;
        m_pixels.assign(static_cast<std::size_t>(width * height), 0);
    }
    void SetVisible(bool) override {}
    void Raise() override {}
    void SetCloseBoxEnabled(bool) override {}
    void SetIcon(const std::uint32_t*, int, int) override {}
    std::uint32_t* Pixels() override { return m_pixels.data(); }
    int Pitch() const override { return m_width * 4; }
    int Width() const override { return m_width; }
    int Height() const override { return m_height; }
    void Present(const RECT&) override {}

private:
    std::uint32_t m_id;
    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_pixels;
    std::string m_title;
};

}  // namespace

std::unique_ptr<BackendWindow> NullBackend::CreateWindow(int width, int height)
{
    return std::make_unique<MemoryWindow>(m_nextId++, width, height);
}

void NullBackend::WaitForEvents(std::optional<std::uint64_t> deadlineMs, std::span<pollfd> files)
{
    if (files.empty()) {
        if (!deadlineMs)
            throw NothingToWaitFor();
        // A deadline that has already passed leaves the clock where it is.
        m_now = std::max(m_now, *deadlineMs);
        return;
    }
    // With the clock at 1000 and a deadline of 1250 the timeout is 250; a passed deadline gives 0,
    // which looks without waiting, and no deadline gives -1, which waits without limit.
    const int timeout = !deadlineMs ? -1 : *deadlineMs > m_now ? static_cast<int>(*deadlineMs - m_now) : 0;
    const auto start = std::chrono::steady_clock::now();
    const int ready = ::poll(files.data(), files.size(), timeout);
    if (ready == 0 && deadlineMs) {
        m_now = std::max(m_now, *deadlineMs);
        return;
    }
    // A file became ready: the clock moves by the time that passed, not beyond the deadline.
    const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    std::uint64_t now = m_now + static_cast<std::uint64_t>(passed.count());
    // From 1000 with a deadline of 1250, a measured 300 ms ends at 1250, not 1300.
    if (deadlineMs)
        now = std::min(now, std::max(m_now, *deadlineMs));
    m_now = now;
}

}  // namespace winlite
