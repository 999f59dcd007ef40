// The windowing layer's speed: one full repaint of the demo dialog (562 x 342 pixels), and
// the time from starting the demo program to its first frame on the offscreen display,
// beside that of a bare SDL window.

#include "DemoResources.h"
#include "OpenDemoDialog.h"
#include "ProgramStart.h"
#include "ui/testing/NullBackend.h"
#include "ui/windows/Desktop.h"

#include <benchmark/benchmark.h>

namespace {

namespace testing = winlite::automation::testing;

void BM_DemoDialogFullRepaint(benchmark::State& state)
{
    winlite::Desktop::Instance().SetBackend(std::make_unique<winlite::NullBackend>());
    const winlite::ProgramResources resources = DemoResources();
    winlite::RegisterStringTable(resources.strings);
    winlite::RegisterResources(resources.binaries);
    winlite::RegisterDialogTemplates(resources.dialogs);

    COpenDemoDlg dialog;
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

// The demo's start to its dialog shown, ended by Escape.
void BM_DemoStartToFirstFrame(benchmark::State& state)
{
    program_start::MeasureStarts(
        state, "Winlite Demo", [](testing::ProgramDriver& demo) { demo.Start(WINLITE_DEMO_PATH); },
        [](testing::ProgramDriver& demo, const program_start::WindowInfo& dialog) { demo.Key(dialog.handle, "Escape"); },
        [](testing::ProgramDriver&) {});
}

void BM_BareSdlWindowStartToFirstFrame(benchmark::State& state)
{
    program_start::MeasureBareWindowStarts(state, WINLITE_BARE_WINDOW_PATH);
}

}  // namespace

int main(int argc, char** argv)
{
    program_start::RegisterStartBenchmark("BM_DemoStartToFirstFrame", BM_DemoStartToFirstFrame);
    program_start::RegisterStartBenchmark("BM_BareSdlWindowStartToFirstFrame", BM_BareSdlWindowStartToFirstFrame);
    return program_start::RunBenchmarks(argc, argv);
}
