// The figures of a full store, four 6000-step cases, beside one 6000-step run of the engine
// measured in the same program. Build in Release and compare medians:
//   veltrano_analysis_bench --benchmark_repetitions=20 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "CaseFigures.h"
#include "RunDriver.h"
#include "StartValues.h"
#include "StoredCase.h"

namespace {

using namespace veltrano;

constexpr double kSteps = 6000;

std::unique_ptr<SimulationState> SixThousandStepState() {
    auto state = std::make_unique<SimulationState>();
    state->Parameters = entry::FirstRunParameters();
    state->Timeline.StepCount = kSteps;
    return state;
}

// The four runs of exercise 4 (gains 0.1, 0.3, 0.6 and 1.1) at 6000 steps, filed in slots 1-4.
struct FullStore {
    std::unique_ptr<SimulationState> state = SixThousandStepState();
    std::array<analysis::LoopView, 4> views{};

    FullStore() {
        LoopParameters& p = state->Parameters;
        p.ContResTime = kIntegralOff;
        p.PlantGain = 2;
        p.PlantLag = 0.5;
        const double gains[] = {0.1, 0.3, 0.6, 1.1};
        for (int i = 0; i < 4; ++i) {
            p.ContGain = gains[i];
            const int k = RunCase(*state, RunOptions{});
            views[static_cast<std::size_t>(i)] = *analysis::LoopViewOfSlot(state->Store, k);
        }
    }
};

void BM_FiguresOfFourCases(benchmark::State& bench) {
    const FullStore store;
    for (auto _ : bench) {
        for (const analysis::LoopView& view : store.views) {
            analysis::CaseFigures figures = analysis::ComputeFigures(view);
            benchmark::DoNotOptimize(figures);
        }
    }
}
BENCHMARK(BM_FiguresOfFourCases)->Unit(benchmark::kMicrosecond);

// The reference: one run of the same loop, as one Run press computes and files it.
void BM_OneRunOf6000Steps(benchmark::State& bench) {
    auto state = SixThousandStepState();
    state->Parameters.ContResTime = kIntegralOff;
    state->Parameters.ContGain = 0.6;
    for (auto _ : bench) {
        ResetCases(*state);
        benchmark::DoNotOptimize(RunCase(*state, RunOptions{}));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OneRunOf6000Steps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
