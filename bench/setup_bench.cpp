// The installer's time from process start to its first frame, started from a distribution
// folder with its SETUP.INI on the offscreen display, beside a bare SDL window's.

#include "automation/testing/ProgramDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using winlite::automation::testing::ChildProcess;
using winlite::automation::testing::DriverError;
using winlite::automation::testing::PrivateFolder;
using winlite::automation::testing::ProcessOptions;
using winlite::automation::testing::ProgramDriver;

double Minimum(const std::vector<double>& values) { return *std::min_element(values.begin(), values.end()); }

// The first frame is out when the program first waits for input: `idle` answers then.
// Each repetition is one start; the minimum is the figure to compare.
void BM_SetupStartToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        try {
            ProgramDriver setup;
            const fs::path dist = setup.Folder() / "dist";
            fs::create_directories(dist);
            fs::copy_file(SETUP_BINARY, dist / "setup");
            std::ofstream(dist / "SETUP.INI") << "[Setup]\r\nCaption=Word Game Setup\r\n"
                                                 "MainDialogText=This program installs the word game.\r\n";
            const auto start = std::chrono::steady_clock::now();
            setup.Start(dist / "setup");
            setup.Idle();
            const auto firstFrame = std::chrono::steady_clock::now();
            const auto windows = setup.Windows();
            if (windows.empty() || windows.front().caption != "Word Game Setup")
                throw DriverError("setup did not show its dialog");
            state.SetIterationTime(std::chrono::duration<double>(firstFrame - start).count());
            setup.Key(windows.front().handle, "Alt+F4");
            setup.WaitForExit();
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
    }
}
BENCHMARK(BM_SetupStartToFirstFrame)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(30)
    ->ComputeStatistics("min", Minimum)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// The yardstick: a bare SDL window's first frame, timed from its start to the byte it
// writes then.
void BM_BareSdlWindowStartToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        PrivateFolder folder("setup-bench");
        ProcessOptions options;
        options.arguments = {WINLITE_BARE_WINDOW_PATH};
        options.environment = {"SDL_VIDEODRIVER=offscreen"};
        options.output = folder.Path() / "stdout";
        const auto start = std::chrono::steady_clock::now();
        ChildProcess bare(options);
        std::error_code error;
        while (fs::file_size(options.output, error) == 0 && bare.Running())
            std::this_thread::sleep_for(20us);
        if (fs::file_size(options.output, error) == 0) {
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
    ->ComputeStatistics("min", Minimum)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
