// The windowing layer's speed: one full repaint of the demo dialog (562 x 342 pixels), and
// the time from starting the demo program to its first frame on the offscreen display,
// beside that of a bare SDL window.

#include "DemoDlg.h"
#include "DemoResources.h"
#include "ui/windows/Desktop.h"
#include "ui/dialogs/DialogLayout.h"
#include "automation/AutomationClient.h"
#include "automation/Protocol.h"
#include "ui/testing/NullBackend.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using namespace std::chrono_literals;
using winlite::automation::AutomationClient;

// The demo dialog opened without a modal loop, so that a benchmark can paint it at will.
class CPaintedDemoDlg : public CDemoDlg {
public:
    bool Open()
    {
        const DialogTemplate* dialogTemplate = winlite::FindDialogTemplate(IDD_DEMO);
        if (dialogTemplate == nullptr)
            return false;
        CreateFromLayout(winlite::LayoutFromTemplate(*dialogTemplate), nullptr);
        SendMessage(WM_INITDIALOG);
        ShowWindow(SW_SHOW);
        return State().surface != nullptr;
    }
};

void BM_DemoDialogFullRepaint(benchmark::State& state)
{
    winlite::Desktop::Instance().SetBackend(std::make_unique<winlite::NullBackend>());
    const winlite::ProgramResources resources = DemoResources();
    winlite::RegisterStringTable(resources.strings);
    winlite::RegisterResources(resources.binaries);
    winlite::RegisterDialogTemplates(resources.dialogs);

    CPaintedDemoDlg dialog;
    if (!dialog.Open()) {
        state.SkipWithError("the demo dialog cannot be opened");
        return;
    }
    RECT client;
    dialog.GetClientRect(&client);
    for (auto _ : state) {
        dialog.Invalidate();
        winlite::Desktop::Instance().PaintWindow(&dialog);
        benchmark::DoNotOptimize(dialog.State().surface->Pixels()[0]);
    }
    state.counters["width"] = client.right - client.left;
    state.counters["height"] = client.bottom - client.top;
    state.SetItemsProcessed(state.iterations() * (client.right - client.left) * (client.bottom - client.top));
    dialog.DestroyWindow();
}
BENCHMARK(BM_DemoDialogFullRepaint)->Unit(benchmark::kMicrosecond);

// A program started on the offscreen display, with automation on `socketPath` when one is
// given. Its stdout goes to a pipe that the caller may read, else to /dev/null.
class ChildProcess {
public:
    ChildProcess(const char* program, const std::string& socketPath, bool pipeStdout)
    {
        std::vector<std::string> settings = {"SDL_VIDEODRIVER=offscreen"};
        if (!socketPath.empty())
            settings.push_back("WINLITE_AUTOMATION=" + socketPath);
        std::vector<char*> environment;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            std::string_view name(*entry);
            if (!name.starts_with("SDL_VIDEODRIVER=") && !name.starts_with("WINLITE_AUTOMATION="))
                environment.push_back(*entry);
        }
        for (auto& setting : settings)
            environment.push_back(setting.data());
        environment.push_back(nullptr);

        int pipeFds[2] = {-1, -1};
        if (pipeStdout && pipe(pipeFds) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (pipeStdout) {
            posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
            posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
            posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        }
        char* argv[] = {const_cast<char*>(program), nullptr};
        if (posix_spawn(&m_pid, program, &actions, nullptr, argv, environment.data()) != 0)
            m_pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        if (pipeStdout) {
            close(pipeFds[1]);
            m_stdout = pipeFds[0];
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess()
    {
        if (m_stdout >= 0)
            close(m_stdout);
        if (m_pid <= 0)
            return;
        for (int i = 0; i < 200 && waitpid(m_pid, nullptr, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(10ms);
        if (waitpid(m_pid, nullptr, WNOHANG) == 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }
    bool Started() const { return m_pid > 0; }
    // Waits for the first byte the program writes; false when it ends without one.
    bool ReadByte()
    {
        char byte;
        return m_stdout >= 0 && read(m_stdout, &byte, 1) == 1;
    }

private:
    pid_t m_pid = -1;
    int m_stdout = -1;
};

// The first frame is out when the program first waits for input: `idle` answers then. The
// request is sent as soon as the socket exists, long before the dialog is shown, so the
// answer comes at the first wait and not one poll interval later. Each repetition is one
// start; the minimum is the figure to compare, the others show the spread.
void BM_DemoStartToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        std::string folder = (std::filesystem::temp_directory_path() / "ui-bench-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr) {
            state.SkipWithError("mkdtemp failed");
            return;
        }
        const std::string socketPath = folder + "/ui.sock";
        auto start = std::chrono::steady_clock::now();
        std::optional<AutomationClient> client;
        std::string error;
        {
            ChildProcess demo(WINLITE_DEMO_PATH, socketPath, false);
            while (demo.Started() && !client && std::chrono::steady_clock::now() - start < 10s) {
                if (auto connected = AutomationClient::Connect(socketPath, error))
                    client.emplace(std::move(*connected));
                else
                    std::this_thread::sleep_for(100us);
            }
            auto idle = client ? client->Ask("idle", 10s, error) : std::nullopt;
            auto firstFrame = std::chrono::steady_clock::now();
            auto windows = client ? client->Ask("windows", 10s, error) : std::nullopt;
            std::optional<winlite::automation::WindowInfo> window;
            if (windows && !windows->lines.empty())
                window = winlite::automation::ParseWindowLine(windows->lines.front());
            if (!idle || !window || window->caption != "Winlite Demo") {
                state.SkipWithError(("the demo did not show its dialog: " + error).c_str());
            } else {
                state.SetIterationTime(std::chrono::duration<double>(firstFrame - start).count());
                client->Ask("key " + std::to_string(window->handle) + " Escape", 10s, error);
            }
            client.reset();
        }
        std::filesystem::remove_all(folder);
        if (state.error_occurred())
            return;
    }
}
BENCHMARK(BM_DemoStartToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(30)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The yardstick: a bare SDL window's first frame, timed from its start to its signal.
void BM_BareSdlWindowStartToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        ChildProcess bare(WINLITE_BARE_WINDOW_PATH, {}, true);
        if (!bare.Started() || !bare.ReadByte()) {
            state.SkipWithError("the bare window did not show");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_BareSdlWindowStartToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(30)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
