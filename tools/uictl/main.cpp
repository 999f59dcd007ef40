// uictl SOCKET REQUEST...
// uictl SOCKET --wait-window "CAPTION" [SECONDS]
//
// Sends each request to the program serving the automation socket and prints the answer
// lines; an `error` answer goes to stderr. Exits 0 when every request was answered `ok`,
// 1 when one was not (or no window came in time), 2 when the program cannot be reached.

#include "automation/AutomationClient.h"
#include "automation/Protocol.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <thread>

namespace {

using namespace std::chrono_literals;
using winlite::automation::AutomationClient;

constexpr auto kAnswerTimeout = 30s;
constexpr auto kRetryInterval = 50ms;
constexpr int kDefaultWaitSeconds = 10;

int Usage()
{
    std::fputs("usage: uictl SOCKET REQUEST...\n"
               "       uictl SOCKET --wait-window \"CAPTION\" [SECONDS]\n",
               stderr);
    return 2;
}

int SendRequests(const std::string& socketPath, int count, char** requests)
{
    std::string error;
    auto client = AutomationClient::Connect(socketPath, error);
    if (!client) {
        std::fprintf(stderr, "uictl: %s\n", error.c_str());
        return 2;
    }
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        std::string request = requests[i];
        if (request.find('\n') != std::string::npos) {
            std::fprintf(stderr, "uictl: a request is one line\n");
            return 2;
        }
        auto reply = client->Ask(request, kAnswerTimeout, error);
        if (!reply) {
            std::fprintf(stderr, "uictl: %s: %s\n", request.c_str(), error.c_str());
            return 2;
        }
        for (const auto& line : reply->lines)
            std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        if (!reply->Ok()) {
            std::fprintf(stderr, "uictl: %s: %s\n", request.c_str(), reply->status.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

// The line of the window with `caption`, asked once over `client`; nullopt when there is
// none. Drops the client when the connection failed, so that the caller connects again.
std::optional<std::string> FindWindow(std::optional<AutomationClient>& client, const std::string& caption,
                                      std::chrono::milliseconds timeout)
{
    std::string error;
    auto reply = client->Ask("windows", timeout, error);
    if (!reply) {
        client.reset();
        return std::nullopt;
    }
    for (const auto& line : reply->lines) {
        auto window = winlite::automation::ParseWindowLine(line);
        if (window && window->caption == caption)
            return line;
    }
    return std::nullopt;
}

// The program may not have started yet: the socket is tried again until the time is up.
int WaitForWindow(const std::string& socketPath, const std::string& caption, int seconds)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    std::optional<AutomationClient> client;
    do {
        std::string error;
        if (!client) {
            if (auto fresh = AutomationClient::Connect(socketPath, error))
                client.emplace(std::move(*fresh));
        }
        if (client) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            if (auto line = FindWindow(client, caption, std::max(left, std::chrono::milliseconds(100)))) {
                std::printf("%s\n", line->c_str());
                return 0;
            }
        }
        std::this_thread::sleep_for(kRetryInterval);
    } while (std::chrono::steady_clock::now() < deadline);
    std::fprintf(stderr, "uictl: no window %s within %d seconds\n",
                 winlite::automation::QuoteText(caption).c_str(), seconds);
    return 1;
}

bool ParseSeconds(std::string_view text, int& seconds)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    return ec == std::errc() && end == text.data() + text.size() && seconds >= 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    std::string socketPath = argv[1];
    if (std::string_view(argv[2]) != "--wait-window")
        return SendRequests(socketPath, argc - 2, argv + 2);
    int seconds = kDefaultWaitSeconds;
    if (argc < 4 || argc > 5 || (argc == 5 && !ParseSeconds(argv[4], seconds)))
        return Usage();
    return WaitForWindow(socketPath, argv[3], seconds);
}
