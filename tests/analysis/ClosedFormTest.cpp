// The figures of the engine's own runs of loops whose answers are known in closed form, and
// of an exactly sampled underdamped response.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "CaseFigures.h"
#include "RunDriver.h"
#include "StartValues.h"
#include "StoredCase.h"

namespace veltrano::analysis {
namespace {

constexpr double kPi = std::numbers::pi;

// A single-loop run filed in slot 1 of a fresh store, and that slot read as a loop.
struct SingleLoopRun {
    std::unique_ptr<SimulationState> state = std::make_unique<SimulationState>();
    RunOptions options;
    LoopView view;

    SingleLoopRun() { state->Parameters = entry::FirstRunParameters(); }

    void Run() {
        const int k = RunCase(*state, options);
        view = *LoopViewOfSlot(state->Store, k);
    }
};

// A first-order process without dead time under proportional control: the closed loop is a
// first-order lag of time constant τ' = τ / (1 + K), K the loop gain, ending at K/(1 + K)
// of the set-point step. Its rise time is τ' ln 9 and its 2 % settling time τ' ln 50.
struct FirstOrderCase { double gain; double plantGain; double lag; };

class FirstOrderProportional : public ::testing::TestWithParam<FirstOrderCase> {};

TEST_P(FirstOrderProportional, RiseSettlingOffsetWithinAStep) {
    const FirstOrderCase c = GetParam();
    SingleLoopRun run;
    LoopParameters& p = run.state->Parameters;
    p.SetPoint = 70;
    p.ContGain = c.gain;
    p.ContResTime = kIntegralOff;
    p.ContDeriv = 0;
    p.PlantGain = c.plantGain;
    p.PlantDeadTime = 0;
    p.PlantLag = c.lag;
    p.PlantLag2 = 0;
    run.Run();
    const double dt = run.view.TimeStep;
    ASSERT_DOUBLE_EQ(dt, 0.01);

    const double loopGain = c.gain * c.plantGain;
    const double tauClosed = c.lag / (1 + loopGain);
    const double step = 20;
    const CaseFigures f = ComputeFigures(run.view);
    EXPECT_EQ(f.Kind, Disturbance::SetPointStep);
    ASSERT_TRUE(f.RiseTime && f.SettlingTime);
    EXPECT_NEAR(*f.RiseTime, tauClosed * std::log(9.0), dt);
    EXPECT_NEAR(*f.SettlingTime, tauClosed * std::log(50.0), dt);
    EXPECT_EQ(*f.Overshoot, 0);
    EXPECT_FALSE(f.DecayRatio);
    EXPECT_NEAR(*f.SteadyStateValue, step * loopGain / (1 + loopGain), 1e-4);
    EXPECT_NEAR(*f.Offset, step / (1 + loopGain), 1e-4);

    // e(t) = r/(1+K) + r K/(1+K) e^(−t/τ') over the samples' span 0..T − dt; sampling and
    // the loop's one-step delay move the curve by at most a step, so the area by at most
    // the largest error times a step.
    const double span = run.view.TotalTime - dt;
    const double iae = step / (1 + loopGain) * span +
                       step * loopGain / (1 + loopGain) * tauClosed *
                           (1 - std::exp(-span / tauClosed));
    EXPECT_NEAR(*f.IAE, iae, step * dt);
    // The output kicks up by Kc × r and falls back as the measurement comes up: one turn.
    EXPECT_EQ(*f.OutputReversals, 1);
    EXPECT_NEAR(*f.OutputMax, 50 + c.gain * step, 1e-6);
    EXPECT_NEAR(*f.OutputMin, 50, 1e-12) << "the state before the step";
}

INSTANTIATE_TEST_SUITE_P(Loops, FirstOrderProportional,
                         ::testing::Values(FirstOrderCase{0.2, 5, 1}, FirstOrderCase{0.1, 2, 0.5}));

// The underdamped quadratic in manual, stepped by the engine's explicit Euler rule: the
// response to an output step overshoots by e^(−πζ/√(1−ζ²)), its decay ratio is the square
// of that and its period 2π/(ωn √(1−ζ²)), ωn = 1/Tau. Explicit Euler grows each step by
// √(1 − 2ζωn·dt + (ωn·dt)²): it lowers the decay rate by about ωn²·dt/2, raising the
// overshoot by a relative (π/2)/√(1−ζ²) × ωn·dt and the decay ratio by twice that, and it
// advances the phase by 2πζ/√(1−ζ²) steps a period. The tolerances are twice those
// first-order errors of the step size, plus one step of sampling for the period.
struct QuadraticCase { double period; double damping; };

class ManualQuadratic : public ::testing::TestWithParam<QuadraticCase> {};

TEST_P(ManualQuadratic, OvershootDecayRatioPeriodWithinTheStepSize) {
    const QuadraticCase c = GetParam();
    SingleLoopRun run;
    LoopParameters& p = run.state->Parameters;
    p.DampPeriod = c.period;
    p.DampFactor = c.damping;
    p.PlantGain = 1;
    p.PlantDeadTime = 0;
    p.ManualOutput = 60;
    run.options.Quadratic = true;
    run.options.ManualMode = true;
    run.state->Timeline.StepCount = 6000;
    run.Run();
    const double dt = run.view.TimeStep;
    const double wn = 1 / run.state->Timeline.Tau;
    const double root = std::sqrt(1 - c.damping * c.damping);
    const double overshoot = std::exp(-kPi * c.damping / root);
    const double period = 2 * kPi / (wn * root);
    const double wdt = wn * dt;

    const CaseFigures f = ComputeFigures(run.view);
    EXPECT_EQ(f.Kind, Disturbance::ManualStep);
    ASSERT_TRUE(f.Overshoot && f.DecayRatio && f.Period);
    EXPECT_NEAR(*f.Overshoot / 100, overshoot, overshoot * 2 * (kPi / 2) / root * wdt);
    EXPECT_NEAR(*f.DecayRatio, overshoot * overshoot,
                overshoot * overshoot * 2 * kPi / root * wdt);
    EXPECT_NEAR(*f.Period, period, (1 + 2 * (2 * kPi * c.damping / root)) * dt);
    // Measured from the last sample, which the decaying oscillation has nearly reached.
    const double envelope = 10 * std::exp(-c.damping * wn * (run.view.TotalTime - dt)) / root;
    EXPECT_NEAR(*f.SteadyStateValue, 10, 2 * envelope);
    EXPECT_FALSE(f.Offset) << "an open loop has no error";
    EXPECT_EQ(*f.OutputReversals, 0);
    EXPECT_EQ(*f.OutputTravel, 10);
}

INSTANTIATE_TEST_SUITE_P(Processes, ManualQuadratic,
                         ::testing::Values(QuadraticCase{1, 0.3}, QuadraticCase{2, 0.5},
                                           QuadraticCase{1, 0.15}));

// The same closed forms on exact samples of the continuous response: here only sampling
// separates the figures from the answers.
TEST(ExactUnderdampedSamples, OvershootDecayRatioPeriodRiseTime) {
    const double zeta = 0.2;
    const double wn = 2;
    const double dt = 0.001;
    const int samples = 40000;
    const double root = std::sqrt(1 - zeta * zeta);
    const double wd = wn * root;
    std::vector<double> pv{50};
    std::vector<double> out{50};
    for (int k = 0; k < samples; ++k) {
        const double t = k * dt;
        pv.push_back(50 + 10 * (1 - std::exp(-zeta * wn * t) *
                                        (std::cos(wd * t) + zeta / root * std::sin(wd * t))));
        out.push_back(k == 0 ? 50 : 60);
    }
    LoopView view;
    view.TimeStep = dt;
    view.TotalTime = samples * dt;
    view.Measurement = pv;
    view.Output = out;
    view.ClosedLoop = false;
    view.HeldOutput = 60;
    const CaseFigures f = ComputeFigures(view);
    const double overshoot = std::exp(-kPi * zeta / root);
    ASSERT_TRUE(f.Overshoot && f.DecayRatio && f.Period && f.PeakTime && f.SettlingTime);
    EXPECT_NEAR(*f.Overshoot / 100, overshoot, 1e-5);
    EXPECT_NEAR(*f.DecayRatio, overshoot * overshoot, 1e-5);
    EXPECT_NEAR(*f.Period, 2 * kPi / wd, dt);
    EXPECT_NEAR(*f.PeakTime, kPi / wd, dt);
    EXPECT_NEAR(*f.Peak, 10 * (1 + overshoot), 1e-5);
    // Settled once the envelope e^(−ζωn t)/√(1−ζ²) stays inside 2 %: the last sample
    // outside lies within one oscillation before the envelope's entry.
    const double envelopeEntry = std::log(1 / (0.02 * root)) / (zeta * wn);
    EXPECT_LE(*f.SettlingTime, envelopeEntry + dt);
    EXPECT_GE(*f.SettlingTime, envelopeEntry - kPi / wd);
}

}  // namespace
}  // namespace veltrano::analysis
