// A service for tests of clients: it serves a name, records every execute it receives (the
// conversation's number and the exact bytes) and accepts it, unless told to refuse one or
// to leave one unanswered.
//
//     dde_recording_server NAME RECORD [--refuse N]... [--silent N]...
//
// Each record line is "CONVERSATION HEX-BYTES TOPIC-HEX"; N counts executes from 1. It ends
// on SIGTERM.

#include "dde/DdeServer.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

namespace {

// The terminate signal writes to this pipe, which ends any wait of the server.
int g_stopPipe[2] = {-1, -1};

void OnTerminate(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_stopPipe[1], &byte, 1);
}

std::string Hex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char c : bytes) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex.empty() ? "-" : hex;
}

struct Options {
    std::string name;
    std::string record;
    std::set<long> refuse;
    std::set<long> silent;
};

bool Parse(int argc, char** argv, Options& options)
{
    if (argc < 3)
        return false;
    options.name = argv[1];
    options.record = argv[2];
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        const long n = std::atol(argv[i + 1]);
        if (flag == "--refuse")
            options.refuse.insert(n);
        else if (flag == "--silent")
            options.silent.insert(n);
        else
            return false;
    }
    return (argc - 3) % 2 == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace winlite::dde;
    Options options;
    if (!Parse(argc, argv, options)) {
        std::fputs("usage: dde_recording_server NAME RECORD [--refuse N]... [--silent N]...\n", stderr);
        return 2;
    }
    if (::pipe2(g_stopPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return 1;
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigaction(SIGTERM, &action, nullptr);

    ServiceError error;
    auto service = DdeService::Register(options.name, error);
    if (!service) {
        std::fprintf(stderr, "dde_recording_server: %s\n", error.message.c_str());
        return error.kind == ServiceError::Kind::AlreadyServed ? 3 : 1;
    }
    std::FILE* record = std::fopen(options.record.c_str(), "w");
    if (!record)
        return 1;
    long conversations = 0;
    long executes = 0;
    for (;;) {
        Accepted accepted = service->Accept(std::nullopt, g_stopPipe[0]);
        if (accepted.status == ServeStatus::Stopped)
            break;
        if (accepted.status != ServeStatus::Ready)
            continue;
        ++conversations;
        DdeConversation& conversation = *accepted.conversation;
        DdeExecute request;
        while (conversation.Receive(request, std::nullopt) == ServeStatus::Ready) {
            ++executes;
            std::fprintf(record, "%ld %s %s\n", conversations,
                         Hex({request.bytes.data(), request.bytes.size()}).c_str(), Hex(conversation.Topic()).c_str());
            std::fflush(record);
            // Left unanswered: the client gives up and closes, which ends this conversation.
            if (options.silent.count(executes))
                continue;
            conversation.Acknowledge(!options.refuse.count(executes), std::nullopt);
        }
    }
    std::fclose(record);
    return 0;
}
