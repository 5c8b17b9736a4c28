// The dead time as a step offset, and what the processes read through it.
#include <gtest/gtest.h>

#include <ostream>

#include "DeadTime.h"
#include "EngineTestSupport.h"
#include "RunDriver.h"

namespace veltrano {
namespace {

struct OffsetCase {
    double deadTime;
    double timeStep;
    double stepCount;
    int offset;
};

std::ostream& operator<<(std::ostream& os, const OffsetCase& c) {
    return os << "dead time " << c.deadTime << ", step " << c.timeStep << ", N " << c.stepCount;
}

class DeadTimeOffset : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(DeadTimeOffset, FollowsTheSinglePrecisionHalfEvenRule) {
    const OffsetCase& c = GetParam();
    EXPECT_EQ(DeadTimeSteps(c.deadTime, c.timeStep, c.stepCount), c.offset);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeadTimeOffset,
    ::testing::Values(
        // The start-up dead time at 1000, 500 and 250 steps of a 10-unit horizon.
        OffsetCase{0.5, 10.0 / 1000, 1000, 49}, OffsetCase{0.5, 10.0 / 500, 500, 25},
        OffsetCase{0.5, 10.0 / 250, 250, 12},
        // x is 14.500000000000002 in double but exactly 14.5 in single: the half goes to
        // the even 14, where rounding the double would give 15.
        OffsetCase{0.14, 0.01, 1000, 13}, OffsetCase{0.56, 0.01, 1000, 55},
        // 29.499999999999996 becomes 29.5 in single and rounds up to 30.
        OffsetCase{0.29, 0.01, 1000, 29},
        // A dead time that outlasts the run is taken as N steps.
        OffsetCase{20, 0.01, 1000, 999}, OffsetCase{1e30, 0.01, 1000, 999},
        // Less than half a step would give -1: the current cell is read instead.
        OffsetCase{0, 0.01, 1000, 0}, OffsetCase{1e-12, 0.01, 1000, 0},
        OffsetCase{-0.3, 0.01, 1000, 0}, OffsetCase{0.004, 0.01, 1000, 0},
        OffsetCase{0.006, 0.01, 1000, 0}, OffsetCase{0.016, 0.01, 1000, 1}));

TEST(DeadTimeOffsetFailure, AnOffsetBeyondSinglePrecisionFailsTheRun) {
    EXPECT_THROW(DeadTimeSteps(1e300, 1e-10, 1000), RunFailure);
    EXPECT_THROW(DeadTimeSteps(-1e300, 1e-10, 1000), RunFailure);
}

// With no dead time the rule would make the process read a cell that this run has not
// computed yet (cell i + 1, and cell N + 1 past the end at N = 6000).
class ZeroDeadTime : public ::testing::Test {
protected:
    void SetUp() override {
        state = test_support::MakeStartupState();
        state->Parameters.ManualOutput = 60;
        state->Parameters.PlantLag = 0;
        state->Timeline.StepCount = 6000;
        // Stale cells that must not reach the process.
        state->History.ValvePos.fill(-1000);
        state->History.SlavePV.fill(-1000);
    }
    std::unique_ptr<SimulationState> state;
};

TEST_F(ZeroDeadTime, ThePrimaryProcessReadsTheCurrentValveCell) {
    state->Parameters.PlantDeadTime = 0;
    // Without dead time or lags the horizon would be 0: overlay on a set of 10 time units.
    state->CaseIndex = 1;
    state->Timeline.TotalTime = 10;
    RunOptions options;
    options.ManualMode = true;
    RunCase(*state, options);
    const RunHistory& h = state->History;
    for (int i : {2, 3, 3000, 6000}) {
        EXPECT_DOUBLE_EQ(h.ProcessPV[i], 100) << "cell " << i;  // 50 + 5 * (60 - 50)
    }
}

TEST_F(ZeroDeadTime, TheSecondaryProcessReadsTheCurrentValveCell) {
    state->Parameters.SlaveDT = 0;
    state->Parameters.SlaveL1 = 0;
    state->Parameters.SlaveOut = 60;
    RunCase(*state, test_support::CascadeOptions(SlaveMode::Man));
    const RunHistory& h = state->History;
    for (int i : {2, 3, 3000, 6000}) {
        EXPECT_DOUBLE_EQ(h.SlavePV[i], 60) << "cell " << i;
    }
}

}  // namespace
}  // namespace veltrano
