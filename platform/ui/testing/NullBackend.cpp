#include "ui/testing/NullBackend.h"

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

void NullBackend::WaitForInput(std::optional<std::uint64_t> deadlineMs)
{
    if (!deadlineMs)
        throw NothingToWaitFor();
    if (*deadlineMs > m_now)
        m_now = *deadlineMs;
}

}  // namespace winlite
