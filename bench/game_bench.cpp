// The game's start: from starting the dialwd program on the offscreen display to its first
// frame (with a one-word file, so that loading costs nothing), and to the shipped words
// loaded (the first frame comes after them: the dialog loads its words from its own queue
// before it first waits for input). Each start also reports the program's peak memory.

#include "automation/AutomationClient.h"
#include "automation/Protocol.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using winlite::automation::AutomationClient;

// A program folder of its own: the program, its word file and its help file.
class ProgramFolder {
public:
    explicit ProgramFolder(const fs::path& wordFile)
    {
        std::string pattern = (fs::temp_directory_path() / "dialwd-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        m_root = pattern;
        fs::copy_file(DIALWD_BINARY, m_root / "dialwd");
        fs::copy_file(DIALWD_HELP_FILE, m_root / "dialwd.hlp");
        if (wordFile.empty())
            std::ofstream(m_root / "dialwd.dat") << "keypad\n";
        else
            fs::copy_file(wordFile, m_root / "dialwd.dat");
    }
    ~ProgramFolder()
    {
        if (!m_root.empty())
            fs::remove_all(m_root);
    }
    bool Ready() const { return !m_root.empty(); }
    fs::path Program() const { return m_root / "dialwd"; }
    std::string Socket() const { return (m_root / "automation").string(); }

private:
    fs::path m_root;
};

pid_t StartGame(const ProgramFolder& folder)
{
    std::vector<std::string> settings = {"SDL_VIDEODRIVER=offscreen", "WINLITE_AUTOMATION=" + folder.Socket()};
    std::vector<char*> environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        std::string_view name(*entry);
        if (!name.starts_with("SDL_VIDEODRIVER=") && !name.starts_with("WINLITE_AUTOMATION="))
            environment.push_back(*entry);
    }
    for (std::string& setting : settings)
        environment.push_back(setting.data());
    environment.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string program = folder.Program().string();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environment.data()) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for the program to end; its peak resident memory in kilobytes.
long WaitForPeakMemory(pid_t pid)
{
    rusage usage{};
    int status = 0;
    for (int i = 0; i < 500; ++i) {
        if (wait4(pid, &status, WNOHANG, &usage) == pid)
            return usage.ru_maxrss;
        std::this_thread::sleep_for(10ms);
    }
    kill(pid, SIGKILL);
    wait4(pid, &status, 0, &usage);
    return -1;
}

// One start: the time to the first `idle` answer (sent as soon as the socket exists, so it
// answers at the first wait), then Exit.
void MeasureStart(benchmark::State& state, const fs::path& wordFile)
{
    double peakKilobytes = 0;
    for (auto _ : state) {
        ProgramFolder folder(wordFile);
        if (!folder.Ready()) {
            state.SkipWithError("cannot make a program folder");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = StartGame(folder);
        std::optional<AutomationClient> client;
        std::string error;
        while (pid > 0 && !client && std::chrono::steady_clock::now() - start < 10s) {
            if (auto connected = AutomationClient::Connect(folder.Socket(), error))
                client.emplace(std::move(*connected));
            else
                std::this_thread::sleep_for(100us);
        }
        const auto idle = client ? client->Ask("idle", 10s, error) : std::nullopt;
        const auto firstFrame = std::chrono::steady_clock::now();
        const auto windows = client ? client->Ask("windows", 10s, error) : std::nullopt;
        std::optional<winlite::automation::WindowInfo> window;
        if (windows && !windows->lines.empty())
            window = winlite::automation::ParseWindowLine(windows->lines.front());
        if (!idle || !window || window->caption != "Dialword 2") {
            state.SkipWithError(("the game did not show its dialog: " + error).c_str());
        } else {
            state.SetIterationTime(std::chrono::duration<double>(firstFrame - start).count());
            client->Ask("click " + std::to_string(window->handle) + " 1", 10s, error);
        }
        client.reset();
        if (pid > 0)
            peakKilobytes = std::max(peakKilobytes, static_cast<double>(WaitForPeakMemory(pid)));
        if (state.error_occurred())
            return;
    }
    state.counters["peak_rss_kb"] = peakKilobytes;
}

void BM_GameStartToFirstFrame(benchmark::State& state)
{
    MeasureStart(state, {});
}

void BM_GameStartToShippedWordsLoaded(benchmark::State& state)
{
    if (!fs::exists(DIALWD_WORD_FILE)) {
        state.SkipWithError("build the word file first (target dialwd_words)");
        return;
    }
    MeasureStart(state, DIALWD_WORD_FILE);
}

double Minimum(const std::vector<double>& values)
{
    return *std::min_element(values.begin(), values.end());
}

}  // namespace

BENCHMARK(BM_GameStartToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(30)
    ->ComputeStatistics("min", Minimum)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameStartToShippedWordsLoaded)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(30)
    ->ComputeStatistics("min", Minimum)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
