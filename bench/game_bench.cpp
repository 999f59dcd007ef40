// The game's start: from starting the dialwd program on the offscreen display to its first
// frame (with a one-word file, so that loading costs nothing), and to the shipped words
// loaded (the first frame comes after them: the dialog loads its words from its own queue
// before it first waits for input). Each start also reports the program's peak memory.

#include "ProgramStart.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using program_start::ProgramDriver;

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

// Starts to the dialog shown, ended by its OK button, with the most memory a start took.
void MeasureStart(benchmark::State& state, const fs::path& wordFile)
{
    double peakKilobytes = 0;
    program_start::MeasureStarts(
        state, "Dialword 2", [&](ProgramDriver& game) { game.Start(MakeProgramFolder(game, wordFile) / "dialwd"); },
        [](ProgramDriver& game, const program_start::WindowInfo& dialog) { game.Click(dialog.handle, 1); },
        [&](ProgramDriver& game) {
            peakKilobytes = std::max(peakKilobytes, static_cast<double>(game.PeakMemoryKilobytes()));
        });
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

}  // namespace

int main(int argc, char** argv)
{
    program_start::RegisterStartBenchmark("BM_GameStartToFirstFrame", BM_GameStartToFirstFrame);
    program_start::RegisterStartBenchmark("BM_GameStartToShippedWordsLoaded", BM_GameStartToShippedWordsLoaded);
    return program_start::RunBenchmarks(argc, argv);
}
