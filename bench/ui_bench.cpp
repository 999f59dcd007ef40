// The windowing layer's speed: one full repaint of the demo dialog (562 x 342 pixels), and
// the time from starting the demo program to its first frame on the offscreen display,
// beside that of a bare SDL window.

#include "DemoDlg.h"
#include "DemoResources.h"
#include "ui/windows/Desktop.h"
#include "ui/dialogs/DialogLayout.h"
#include "ProgramStart.h"
#include "ui/testing/NullBackend.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
namespace testing = winlite::automation::testing;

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

// The demo's start to its dialog shown, ended by Escape.
void BM_DemoStartToFirstFrame(benchmark::State& state)
{
    program_start::MeasureStarts(
        state, "Winlite Demo", [](testing::ProgramDriver& demo) { demo.Start(WINLITE_DEMO_PATH); },
        [](testing::ProgramDriver& demo, const program_start::WindowInfo& dialog) { demo.Key(dialog.handle, "Escape"); },
        [](testing::ProgramDriver&) {});
}

// The yardstick: a bare SDL window's first frame, timed from its start to the byte it
// writes then.
void BM_BareSdlWindowStartToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        testing::PrivateFolder folder("ui-bench");
        testing::ProcessOptions options;
        options.arguments = {WINLITE_BARE_WINDOW_PATH};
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
}  // namespace

int main(int argc, char** argv)
{
    program_start::RegisterStartBenchmark("BM_DemoStartToFirstFrame", BM_DemoStartToFirstFrame);
    program_start::RegisterStartBenchmark("BM_BareSdlWindowStartToFirstFrame", BM_BareSdlWindowStartToFirstFrame);
    return program_start::RunBenchmarks(argc, argv);
}
