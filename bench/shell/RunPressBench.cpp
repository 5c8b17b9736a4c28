// One Run press of the window at 6000 steps (full check, run, traces on both charts), beside
// the engine's run alone on the same parameters. The aim: a whole press within one 60 Hz
// frame, 16.7 ms.
#include <QAction>
#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

#include "QtBenchmarkMain.h"
#include "RunDriver.h"
#include "frmSimMain.h"

namespace {

using veltrano::shell::frmSimMain;

class SilentNotices final : public veltrano::shell::NoticeSeam {
public:
    void ShowNotice(const QString&, const QString&) override {}
};

// The charts' size follows the screen: 1280 x 800 or 1920 x 1080 pixels at 96 dpi.
std::unique_ptr<frmSimMain> WindowAt6000Steps(int screenWidth = 1280) {
    const int screenHeight = screenWidth >= 1920 ? 1080 : 800;
    auto window = std::make_unique<frmSimMain>(
        std::make_unique<SilentNotices>(),
        veltrano::shell::ScreenMetrics{{screenWidth * 15.0, screenHeight * 15.0}, 96, 96});
    window->Controls().Action("mnuMaxIter6000")->trigger();
    return window;
}

// A press that overlays a new case on the existing ones: the usual press.
void BM_RunPress6000Steps(benchmark::State& state) {
    auto window = WindowAt6000Steps(static_cast<int>(state.range(0)));
    window->RunPress();
    for (auto _ : state) window->RunPress();
}
BENCHMARK(BM_RunPress6000Steps)->ArgName("screenWidth")->Arg(1280)->Arg(1920)->Unit(benchmark::kMillisecond);

// The first press after a Reset, which also redraws the response frame for the new horizon.
void BM_FirstRunPressAfterReset6000Steps(benchmark::State& state) {
    auto window = WindowAt6000Steps();
    for (auto _ : state) {
        state.PauseTiming();
        window->ResetPress();
        state.ResumeTiming();
        window->RunPress();
    }
}
BENCHMARK(BM_FirstRunPressAfterReset6000Steps)->Unit(benchmark::kMillisecond);

// The baseline: the engine's run of the same case, without the window and the charts.
void BM_EngineRunCase6000Steps(benchmark::State& state) {
    auto window = WindowAt6000Steps();
    window->LostFocus();
    const veltrano::RunOptions options = window->TakeRunOptions();
    auto simulation = std::make_unique<veltrano::SimulationState>(window->State());
    for (auto _ : state) benchmark::DoNotOptimize(veltrano::RunCase(*simulation, options));
}
BENCHMARK(BM_EngineRunCase6000Steps)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return veltrano::bench::RunQtBenchmarks<QApplication>(argc, argv); }
