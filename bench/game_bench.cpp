// The game's start: from starting the dialwd program on the offscreen display to its first
// frame (with a one-word file, so that loading costs nothing), and to the shipped words
// loaded (the first frame comes after them: the dialog loads its words from its own queue
// before it first waits for input). Each start also reports the program's peak memory.

#include "automation/testing/ProgramDriver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using winlite::automation::testing::DriverError;
using winlite::automation::testing::ProgramDriver;

// A program folder in the driver's own: the program, its word file and its help file.
fs::path MakeProgramFolder(const ProgramDriver& game, const fs::path& wordFile)
{
    const fs::path folder = game.Folder() / "program";
    fs::create_directories(folder);
    fs::copy_file(DIALWD_BINARY, folder / "dialwd");
    fs::copy_file(DIALWD_HELP_FILE, folder / "dialwd.hlp");
    if (wordFile.empty())
        std::ofstream(folder / "dialwd.dat") << "keypad\n";
    else
        fs::copy_file(wordFile, folder / "dialwd.dat");
    return folder;
}

// One start: the time to the first `idle` answer (asked as soon as the socket exists, so it
// answers at the first wait), then OK ends the game.
void MeasureStart(benchmark::State& state, const fs::path& wordFile)
{
    double peakKilobytes = 0;
    for (auto _ : state) {
        try {
            ProgramDriver game;
            const fs::path folder = MakeProgramFolder(game, wordFile);
            const auto start = std::chrono::steady_clock::now();
            game.Start(folder / "dialwd");
            game.Idle();
            const auto firstFrame = std::chrono::steady_clock::now();
            const auto windows = game.Windows();
            if (windows.empty() || windows.front().caption != "Dialword 2")
                throw DriverError("the game did not show its dialog");
            state.SetIterationTime(std::chrono::duration<double>(firstFrame - start).count());
            game.Click(windows.front().handle, 1);
            game.WaitForExit();
            peakKilobytes = std::max(peakKilobytes, static_cast<double>(game.PeakMemoryKilobytes()));
        } catch (const std::exception& error) {
            state.SkipWithError(error.what());
            return;
        }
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
