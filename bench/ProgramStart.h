#pragma once
// What the start-up benchmarks share: each repetition starts a real program afresh, and
// the time to its first frame is the time to the first `idle` answer (asked as soon as the
// socket exists, so it answers at the program's first wait). The minimum of thirty starts
// is the figure to compare; the others show the spread.

#include "automation/testing/ProgramDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace program_start {

using winlite::automation::WindowInfo;
using winlite::automation::testing::DriverError;
using winlite::automation::testing::ProgramDriver;

// One timed start per iteration: `start(driver)` starts the program, which must show a
// window captioned `caption` first; `end(driver, window)` ends it, and `after(driver)`
// looks at the program once it has ended. Any failure ends the benchmark with its reason.
template <typename Start, typename End, typename After>
void MeasureStarts(benchmark::State& state, const std::string& caption, Start start, End end, After after)
{
    for (auto _ : state) {
        try {
            ProgramDriver driver;
            const auto started = std::chrono::steady_clock::now();
            start(driver);
            driver.Idle();
            const auto firstFrame = std::chrono::steady_clock::now();
            const std::vector<WindowInfo> windows = driver.Windows();
            if (windows.empty() || windows.front().caption != caption)
                throw DriverError("no window \"" + caption + "\" came first");
            state.SetIterationTime(std::chrono::duration<double>(firstFrame - started).count());
            end(driver, windows.front());
            driver.WaitForExit();
            after(driver);
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
    }
}

// The yardstick for a program's first frame: a bare SDL window (bench/ui_bare_window.cpp),
// timed from its start to the byte it writes once its frame is out.
inline void MeasureBareWindowStarts(benchmark::State& state, const char* bareWindowPath)
{
    using namespace std::chrono_literals;
    namespace testing = winlite::automation::testing;
    for (auto _ : state) {
        testing::PrivateFolder folder("bare-window");
        testing::ProcessOptions options;
        options.arguments = {bareWindowPath};
        options.environment = {"SDL_VIDEODRIVER=offscreen"};
        options.output = folder.Path() / "stdout";
        const auto start = std::chrono::steady_clock::now();
        testing::ChildProcess bare(options);
        std::error_code error;
        while (std::filesystem::file_size(options.output, error) == 0 && bare.Running())
            std::this_thread::sleep_for(20us);
        if (std::filesystem::file_size(options.output, error) == 0) {
            state.SkipWithError("the bare window did not show");
            return;
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}

// Registers a benchmark of thirty single starts, reported by their minimum.
inline void RegisterStartBenchmark(const char* name, void (*function)(benchmark::State&))
{
    benchmark::RegisterBenchmark(name, function)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(30)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

// Runs the benchmarks registered (and those named on the command line), as BENCHMARK_MAIN.
inline int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace program_start
