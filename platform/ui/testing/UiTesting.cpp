#include "ui/testing/UiTesting.h"

#include "ui/Desktop.h"
#include "ui/WindowShell.h"
#include "ui/backend/NullBackend.h"

#include <string_view>

namespace winlite::testing {

struct NullDisplay::Impl {
    WindowShell shell;
    NullBackend* backend = nullptr;
};

NullDisplay::NullDisplay() : m_impl(std::make_unique<Impl>())
{
    RegisterFrameworkStrings();
    auto backend = std::make_unique<NullBackend>();
    m_impl->backend = backend.get();
    Desktop::Instance().SetBackend(std::move(backend));
    InstallShell(&m_impl->shell);
}

NullDisplay::~NullDisplay()
{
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
    if (!m_token)
        m_token = Desktop::Instance().AddPollHandler([this] { RunNext(); });
    return *this;
}

void UiScript::RunNext()
{
    if (m_steps.empty() || !Desktop::Instance().IsIdle())
        return;
    auto step = std::move(m_steps.front());
    m_steps.pop_front();
    if (m_steps.empty()) {
        // With nothing left to do the loop may wait for good: let the null backend say so.
        Desktop::Instance().RemovePollHandler(m_token);
        m_token = 0;
    }
    step();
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
    for (CWnd* child : box->State().children) {
        if (std::string_view(child->AutomationClass()) == "static")
            return child->State().text;
    }
    return CString();
}

}  // namespace winlite::testing
