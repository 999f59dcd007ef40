// The installer's group stage at scale: a real progman on a private session, driven through
// the DDE client exactly as setup drives it (CreateGroup and ShowGroup, then DeleteItem and
// AddItem for every item, each command in a conversation of its own), for a group of N items
// of a program that carries an icon. Prints, for each N, the best of a few runs: the time from
// the first command to the last answer, per item, and until the group's menu lists every item.
//
//     group_stage_bench PROGMAN PROGRAM [N...]      (default N: 500 1000)

#include "dde/Ddeml.h"
#include "dde/testing/PrivateSession.h"
#include "dde/testing/ServiceProcess.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr int kRuns = 5;

HDDEDATA Ignore(UINT, UINT, HCONV, HSZ, HSZ, HDDEDATA, DWORD, DWORD) { return nullptr; }

// One execute in a conversation of its own, as the installer sends it.
bool Execute(DWORD instance, const std::string& command)
{
    HSZ service = DdeCreateStringHandle(instance, "PROGMAN", CP_WINANSI);
    HCONV conversation = DdeConnect(instance, service, service, nullptr);
    bool accepted = false;
    if (conversation) {
        accepted = DdeClientTransaction(reinterpret_cast<const BYTE*>(command.c_str()), DWORD(command.size() + 1),
                                        conversation, nullptr, CF_TEXT, XTYP_EXECUTE, 10000, nullptr) != nullptr;
        DdeDisconnect(conversation);
    }
    DdeFreeStringHandle(instance, service);
    return accepted;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

int CountOf(const std::string& text, const std::string& what)
{
    int count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

struct Run {
    double answeredMs = 0;  // first command to last answer
    double menuMs = 0;      // first command to a menu that lists every item
};

Run OneRun(const std::string& progman, const std::string& program, int items)
{
    winlite::testing::PrivateSession session;
    const fs::path drive = fs::path(session.Root()) / "c";
    fs::create_directories(drive / "app");
    fs::copy_file(program, drive / "app" / "program");
    fs::create_directories(fs::path(session.ConfigHome()) / "winlite");
    std::ofstream(fs::path(session.ConfigHome()) / "winlite/drives") << "C=" << drive.string() << "\n";
    const fs::path menus = fs::path(session.ConfigHome()) / "menus/applications-merged";

    winlite::testing::ServiceProcess server({progman});
    if (!server.WaitUntilServing("PROGMAN"))
        throw std::runtime_error("progman did not come up");
    DWORD instance = 0;
    DdeInitialize(&instance, Ignore, APPCMD_CLIENTONLY, 0);
    const std::string group = "Bench Group";
    const std::string commandLine = "C:\\APP\\PROGRAM";
    const auto start = Clock::now();
    bool ok = Execute(instance, "[CreateGroup(" + group + ", BENCH.GRP)]");
    ok = Execute(instance, "[ShowGroup(" + group + ", 1)]") && ok;
    for (int i = 1; i <= items; ++i) {
        const std::string name = "Bench Item " + std::to_string(i);
        Execute(instance, "[DeleteItem(" + name + ")]");
        ok = Execute(instance, "[AddItem(" + commandLine + ", " + name + ", " + commandLine + ", C:\\APP)]") && ok;
    }
    const auto answered = Clock::now();
    DdeUninitialize(instance);
    if (!ok)
        throw std::runtime_error("progman refused a command");
    // The menu, once it lists every item (progman may write it a moment after the last answer).
    for (;;) {
        std::string text;
        std::error_code none;  // no menu folder yet
        for (const auto& entry : fs::directory_iterator(menus, none))
            text += ReadAll(entry.path());
        if (CountOf(text, "<Filename>") >= items)
            break;
        if (Clock::now() - answered > std::chrono::seconds(30))
            throw std::runtime_error("the menu never listed every item");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const auto menu = Clock::now();
    server.Stop();
    const auto ms = [&](Clock::time_point end) { return std::chrono::duration<double, std::milli>(end - start).count(); };
    return Run{ms(answered), ms(menu)};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: group_stage_bench PROGMAN PROGRAM [N...]\n");
        return 2;
    }
    std::vector<int> counts;
    for (int i = 3; i < argc; ++i)
        counts.push_back(std::atoi(argv[i]));
    if (counts.empty())
        counts = {500, 1000};
    try {
        for (const int items : counts) {
            Run best{1e300, 1e300};
            for (int run = 0; run < kRuns; ++run) {
                const Run each = OneRun(argv[1], argv[2], items);
                best.answeredMs = std::min(best.answeredMs, each.answeredMs);
                best.menuMs = std::min(best.menuMs, each.menuMs);
            }
            std::printf("group stage, %d items: %.1f ms to the last answer, %.3f ms an item; menu complete after %.1f ms\n",
                        items, best.answeredMs, best.answeredMs / items, best.menuMs);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "group_stage_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
