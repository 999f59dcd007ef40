#pragma once
// The client side of the automation socket: one connection that asks one request at a time
// and reads its answer lines up to the status line. Used by uictl and the benchmarks.

#include "base/UniqueFd.h"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace winlite::automation {

class AutomationClient {
public:
    struct Reply {
        std::vector<std::string> lines;
        std::string status;  // "ok" or "error TEXT"
        bool Ok() const { return status == "ok"; }
    };

    // Answers nullopt with the reason in `error` when nobody serves at `socketPath`.
    static std::optional<AutomationClient> Connect(const std::string& socketPath, std::string& error);

    AutomationClient(AutomationClient&& other) noexcept = default;
    AutomationClient& operator=(AutomationClient&&) = delete;
    AutomationClient(const AutomationClient&) = delete;

    // Sends one request line and reads its answer. Answers nullopt with the reason in `error`
    // when the connection ends or no answer comes within `timeout`.
    std::optional<Reply> Ask(const std::string& request, std::chrono::milliseconds timeout, std::string& error);

private:
    explicit AutomationClient(UniqueFd fd) : m_fd(std::move(fd)) {}
    std::optional<std::string> ReadLine(std::chrono::steady_clock::time_point deadline, std::string& error);

    UniqueFd m_fd;
    std::string m_pending;
};

}  // namespace winlite::automation
