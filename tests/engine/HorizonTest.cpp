// The characteristic time, the horizon of a set of cases and when it is fixed.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "Horizon.h"
#include "RunDriver.h"

namespace veltrano {
namespace {

struct HorizonCase {
    const char* name;
    double deadTime;
    double lag1;
    double lag2;
    bool quadratic;
    double dampPeriod;
    float timeScale;
    double tau;
    double totalTime;
};

std::ostream& operator<<(std::ostream& os, const HorizonCase& c) { return os << c.name; }

class Horizon : public ::testing::TestWithParam<HorizonCase> {};

TEST_P(Horizon, FirstRunOfASetFixesTauAndTheHorizon) {
    const HorizonCase& c = GetParam();
    auto state = test_support::MakeStartupState();
    state->Parameters.PlantDeadTime = c.deadTime;
    state->Parameters.PlantLag = c.lag1;
    state->Parameters.PlantLag2 = c.lag2;
    state->Parameters.DampPeriod = c.dampPeriod;
    state->Parameters.DampFactor = 0.1;
    state->Timeline.TimeScale = c.timeScale;
    RunOptions options;
    options.Quadratic = c.quadratic;
    RunCase(*state, options);
    EXPECT_DOUBLE_EQ(state->Timeline.Tau, c.tau);
    EXPECT_DOUBLE_EQ(state->Timeline.TotalTime, c.totalTime);
    EXPECT_DOUBLE_EQ(state->Timeline.TimeStep, c.totalTime / 1000);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, Horizon,
    ::testing::Values(
        HorizonCase{"StartUp", 0.5, 1, 0, false, 1, 1, 1, 10},
        HorizonCase{"DeadTime2", 2, 1, 0, false, 1, 1, 1, 20},
        HorizonCase{"TwoLags", 0.5, 4, 1, false, 1, 1, 2, 20},
        HorizonCase{"Quadratic", 0.5, 1, 0, true, 1, 1, 1 / 6.28, 10},
        HorizonCase{"QuarterScale", 0.5, 1, 0, false, 1, 0.25f, 1, 2.5},
        HorizonCase{"TenTimes", 0.5, 1, 0, false, 1, 10, 1, 100},
        HorizonCase{"SecondLagOnly", 0.5, 0, 3, false, 1, 1, 3, 20},
        HorizonCase{"DeadTimeEqualsTau", 1, 1, 0, false, 1, 1, 1, 10},
        HorizonCase{"LongDeadTime", 5, 1, 0, false, 1, 1, 1, 30}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HorizonRounding, ValuesJustAboveAMultipleOfTenGoDownToIt) {
    EXPECT_DOUBLE_EQ(HorizonTime(0.00005, 2, 1), 10);  // T = 10.00005
    EXPECT_DOUBLE_EQ(HorizonTime(0.0002, 2, 1), 20);   // T = 10.0002
    EXPECT_DOUBLE_EQ(HorizonTime(1.5, 0.1, 1), 10);    // T = 9 goes up
}

TEST(HorizonLifetime, LaterRunsKeepTheHorizonUntilReset) {
    auto state = test_support::MakeStartupState();
    const RunOptions options;
    RunCase(*state, options);
    EXPECT_DOUBLE_EQ(state->Timeline.TotalTime, 10);
    EXPECT_DOUBLE_EQ(state->Timeline.TimeStep, 0.01);

    state->Parameters.PlantDeadTime = 5;
    state->Timeline.TimeScale = 4;
    RunCase(*state, options);
    EXPECT_DOUBLE_EQ(state->Timeline.TotalTime, 10);

    state->Timeline.StepCount = 500;  // acts at once, on the step only
    RunCase(*state, options);
    EXPECT_DOUBLE_EQ(state->Timeline.TotalTime, 10);
    EXPECT_DOUBLE_EQ(state->Timeline.TimeStep, 0.02);

    ResetCases(*state);
    RunCase(*state, options);
    EXPECT_DOUBLE_EQ(state->Timeline.TotalTime, 120);  // 6 x 5 = 30, times 4
}

class RecordingListener : public RunListener {
public:
    void HorizonFixed(const RunTimeline& timeline) override { horizons.push_back(timeline.TotalTime); }
    std::vector<double> horizons;
};

TEST(HorizonLifetime, TheListenerHearsOnlyOfNewHorizons) {
    auto state = test_support::MakeStartupState();
    RecordingListener listener;
    const RunOptions options;
    RunCase(*state, options, &listener);
    state->Parameters.PlantDeadTime = 2;
    RunCase(*state, options, &listener);
    EXPECT_EQ(listener.horizons, std::vector<double>{10});
    ResetCases(*state);
    RunCase(*state, options, &listener);
    EXPECT_EQ(listener.horizons, (std::vector<double>{10, 20}));
}

}  // namespace
}  // namespace veltrano
