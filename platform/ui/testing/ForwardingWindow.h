#pragma once
// A display window that hands every call on to the window it wraps, for tests that watch a
// few of the calls: a test's window derives from it and overrides only those.

#include "ui/backend/DisplayBackend.h"

#include <memory>

namespace winlite::testing {

class ForwardingWindow : public BackendWindow {
public:
    explicit ForwardingWindow(std::unique_ptr<BackendWindow> inner) : m_inner(std::move(inner)) {}

    std::uint32_t Id() const override { return m_inner->Id(); }
    void SetTitle(const std::string& title) override { m_inner->SetTitle(title); }
    void SetGeometry(int x, int y, int width, int height) override { m_inner->SetGeometry(x, y, width, height); }
    void SetVisible(bool visible) override { m_inner->SetVisible(visible); }
    void Raise() override { m_inner->Raise(); }
    void SetCloseBoxEnabled(bool enabled) override { m_inner->SetCloseBoxEnabled(enabled); }
    void SetFrame(const WindowFrame& frame) override { m_inner->SetFrame(frame); }
    void SetIcon(const std::uint32_t* pixels, int width, int height) override { m_inner->SetIcon(pixels, width, height); }
    std::uint32_t* Pixels() override { return m_inner->Pixels(); }
    int Pitch() const override { return m_inner->Pitch(); }
    int Width() const override { return m_inner->Width(); }
    int Height() const override { return m_inner->Height(); }
    void Present(const RECT& rect) override { m_inner->Present(rect); }

private:
    std::unique_ptr<BackendWindow> m_inner;
};

}  // namespace winlite::testing
