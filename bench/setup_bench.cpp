// The installer's time from process start to its first frame, started from a distribution
// folder with its SETUP.INI on the offscreen display, beside a bare SDL window's.

#include "ProgramStart.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using program_start::ProgramDriver;

// A distribution folder in the driver's own: the program and its SETUP.INI.
fs::path MakeDistribution(const ProgramDriver& setup)
{
    const fs::path dist = setup.Folder() / "dist";
    fs::create_directories(dist);
    fs::copy_file(SETUP_BINARY, dist / "setup");
    std::ofstream(dist / "SETUP.INI") << "[Setup]\r\nCaption=Word Game Setup\r\n"
                                         "MainDialogText=This program installs the word game.\r\n";
    return dist;
}

// Starts to the main dialog shown, ended by Alt+F4.
void BM_SetupStartToFirstFrame(benchmark::State& state)
{
    program_start::MeasureStarts(
        state, "Word Game Setup", [](ProgramDriver& setup) { setup.Start(MakeDistribution(setup) / "setup"); },
        [](ProgramDriver& setup, const program_start::WindowInfo& dialog) { setup.Key(dialog.handle, "Alt+F4"); },
        [](ProgramDriver&) {});
}

void BM_BareSdlWindowStartToFirstFrame(benchmark::State& state)
{
    program_start::MeasureBareWindowStarts(state, WINLITE_BARE_WINDOW_PATH);
}

}  // namespace

int main(int argc, char** argv)
{
    program_start::RegisterStartBenchmark("BM_SetupStartToFirstFrame", BM_SetupStartToFirstFrame);
    program_start::RegisterStartBenchmark("BM_BareSdlWindowStartToFirstFrame", BM_BareSdlWindowStartToFirstFrame);
    return program_start::RunBenchmarks(argc, argv);
}
