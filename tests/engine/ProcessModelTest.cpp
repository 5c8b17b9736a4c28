// The step loop and the primary process: dead time, lags, quadratic, integrator, filter.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineTestSupport.h"
#include "HistorySeries.h"
#include "RunDriver.h"

namespace veltrano {
namespace {

class ProcessModel : public ::testing::Test {
protected:
    void SetUp() override { state = test_support::MakeStartupState(); }

    // The single loop in manual: an open loop with a step of the output at cell 2.
    const RunHistory& RunManual(double output) {
        state->Parameters.ManualOutput = output;
        RunOptions options;
        options.ManualMode = true;
        options.Integrator = integrator;
        options.Quadratic = quadratic;
        RunCase(*state, options);
        return state->History;
    }

    std::unique_ptr<SimulationState> state;
    bool integrator = false;
    bool quadratic = false;
};

TEST_F(ProcessModel, InitialCellsAndTimes) {
    const RunHistory& h = RunManual(60);
    EXPECT_EQ(h.StepTime[0], -5);
    EXPECT_EQ(h.StepTime[1], 0);
    EXPECT_DOUBLE_EQ(h.StepTime[2], 0.01);
    EXPECT_DOUBLE_EQ(h.StepTime[1000], 9.99);  // one step short of the horizon
    for (const HistorySeries& series : kHistorySeries) {
        if (series.Name == "StepTime") continue;
        EXPECT_EQ((h.*series.Member)[0], 50) << series.Name;
        EXPECT_EQ((h.*series.Member)[1], 50) << series.Name;
    }
}

TEST_F(ProcessModel, AutoStartUpTheProcessFirstMovesAfterTheDeadTime) {
    RunCase(*state, RunOptions{});
    const RunHistory& h = state->History;
    for (int i = 2; i <= 50; ++i) ASSERT_EQ(h.ProcessPV[i], 50) << i;
    EXPECT_LT(h.StepTime[50], 0.5);
    EXPECT_DOUBLE_EQ(h.StepTime[51], 0.5);
    const double f = std::exp(-0.01);
    const double u = 50 + 5 * (h.ValvePos[2] - 50);  // cell 51 reads ValvePos(2)
    EXPECT_DOUBLE_EQ(h.ProcessPV[51], (1 - f) * u + f * 50);
}

TEST_F(ProcessModel, ManualStepMovesTheFirstLagTowardTheProcessInput) {
    const RunHistory& h = RunManual(60);
    EXPECT_EQ(h.ContOut[1], 50);
    EXPECT_EQ(h.ContOut[2], 60);
    EXPECT_EQ(h.ValvePos[2], 60);
    EXPECT_EQ(h.ProcessPV[50], 50);
    const double f = std::exp(-0.01);
    double expected = 50;
    for (int i = 51; i <= 1000; ++i) {
        expected = (1 - f) * 100 + f * expected;  // u = 50 + 5 * (60 - 50)
        ASSERT_DOUBLE_EQ(h.Lag1Out[i], expected) << i;
        ASSERT_EQ(h.ProcessPV[i], h.Lag1Out[i]) << i;
    }
}

TEST_F(ProcessModel, NoFirstLagPassesTheInputStraightThrough) {
    state->Parameters.PlantLag = 0;
    state->Parameters.PlantLag2 = 2;
    state->Parameters.LoadChg = -4;
    const RunHistory& h = RunManual(60);
    for (int i = 51; i <= 1000; ++i) ASSERT_DOUBLE_EQ(h.Lag1Out[i], 80) << i;  // 50 + 5 (10 - 4)
    EXPECT_LT(h.Lag2Out[51], 80);
}

TEST_F(ProcessModel, IntegratorAtRestStaysAt50) {
    integrator = true;
    const RunHistory& h = RunManual(50);
    for (int i = 0; i <= 1000; ++i) ASSERT_EQ(h.ProcessPV[i], 50) << i;
}

TEST_F(ProcessModel, IntegratorRampsWithALoadChange) {
    integrator = true;
    state->Parameters.LoadChg = 10;
    const RunHistory& h = RunManual(50);
    // u = 100; once the lag has settled the process rises by 50 x TimeStep per step.
    EXPECT_NEAR(h.ProcessPV[1000] - h.ProcessPV[999], 50 * state->Timeline.TimeStep, 1e-4);
    // A ramp of 50 per time unit, late by the dead time and the lag: 50 + 50 (9.99 - 1.5).
    EXPECT_NEAR(h.ProcessPV[1000], 474.5, 1.0);
}

TEST_F(ProcessModel, ADeadTimeLongerThanTheRunKeepsTheProcessAt50) {
    state->CaseIndex = 1;  // an overlaid run keeps the horizon of 10
    state->Timeline.TotalTime = 10;
    state->Parameters.PlantDeadTime = 12;
    const RunHistory& h = RunManual(80);
    for (int i = 0; i <= 1000; ++i) ASSERT_EQ(h.ProcessPV[i], 50) << i;
}

TEST_F(ProcessModel, LoopDelayDependsOnTheStepCount) {
    struct Case { double steps; int firstMovingCell; };
    for (const Case c : {Case{1000, 51}, Case{500, 27}, Case{250, 14}}) {
        state = test_support::MakeStartupState();
        state->Timeline.StepCount = c.steps;
        const RunHistory& h = RunManual(60);
        EXPECT_NEAR(h.ProcessPV[c.firstMovingCell - 1], 50, 1e-12) << c.steps;
        EXPECT_GT(h.ProcessPV[c.firstMovingCell], 50.01) << c.steps;
    }
}

TEST_F(ProcessModel, QuadraticStartsWithZeroRateAndOscillatesWithItsPeriod) {
    quadratic = true;
    state->Parameters.DampFactor = 0.1;
    state->Parameters.DampPeriod = 1;
    const RunHistory& h = RunManual(60);
    EXPECT_EQ(h.Lag1Out[0], 0);
    EXPECT_EQ(h.Lag1Out[1], 0);
    EXPECT_EQ(h.Lag1Out[50], 0);
    EXPECT_EQ(h.Lag2Out[1], 50);
    // The output moves with the rate of the step before.
    EXPECT_EQ(h.Lag2Out[51], 50);
    EXPECT_GT(h.Lag1Out[51], 0);
    std::vector<double> peaks;
    for (int i = 52; i < 1000; ++i) {
        if (h.Lag2Out[i] > h.Lag2Out[i - 1] && h.Lag2Out[i] >= h.Lag2Out[i + 1]) {
            peaks.push_back(h.StepTime[i]);
        }
    }
    ASSERT_GE(peaks.size(), 5u);
    for (std::size_t p = 1; p < peaks.size(); ++p) EXPECT_NEAR(peaks[p] - peaks[p - 1], 1, 0.03);
    EXPECT_EQ(h.ProcessPV[700], h.Lag2Out[700]);
}

TEST_F(ProcessModel, TheFilterActsOnlyOnWhatTheControllerSees) {
    auto filtered = test_support::MakeStartupState();
    filtered->Parameters.FilterTime = 1;
    RunCase(*filtered, RunOptions{});
    RunCase(*state, RunOptions{});
    // Identical until the process first moves; the filtered loop reacts more slowly.
    EXPECT_EQ(filtered->History.ContOut[51], state->History.ContOut[51]);
    EXPECT_EQ(filtered->History.ProcessPV[51], state->History.ProcessPV[51]);
    EXPECT_NE(filtered->History.ContOut[52], state->History.ContOut[52]);
    EXPECT_GT(filtered->History.ContOut[60], state->History.ContOut[60]);
}

TEST_F(ProcessModel, SixThousandStepsFillEveryCell) {
    state->Timeline.StepCount = 6000;
    const RunHistory& h = RunManual(60);
    EXPECT_DOUBLE_EQ(h.StepTime[6000], 5999 * (10.0 / 6000));
    EXPECT_GT(h.ProcessPV[6000], 99);
    EXPECT_EQ(h.ContOut[6000], 60);
}

TEST_F(ProcessModel, ASingleLoopRunLeavesTheSecondaryCellsAsTheyWere) {
    for (Series* series : {&state->History.SlaveContOut, &state->History.SlavePV,
                           &state->History.SlaveLag1Out, &state->History.SlaveLag2Out}) {
        series->fill(7);
    }
    RunCase(*state, RunOptions{});
    for (const Series* series : {&state->History.SlaveContOut, &state->History.SlavePV,
                                 &state->History.SlaveLag1Out, &state->History.SlaveLag2Out}) {
        EXPECT_EQ((*series)[0], 50);
        EXPECT_EQ((*series)[1], 50);
        for (int i = 2; i <= 1000; ++i) ASSERT_EQ((*series)[i], 7) << i;
    }
}

TEST_F(ProcessModel, CellsAboveTheLastAreNotTouched) {
    state->History.ProcessPV.fill(-3);
    state->Timeline.StepCount = 250;
    RunManual(60);
    EXPECT_NE(state->History.ProcessPV[250], -3);
    EXPECT_EQ(state->History.ProcessPV[251], -3);
    EXPECT_EQ(state->History.ProcessPV[6000], -3);
}

}  // namespace
}  // namespace veltrano
