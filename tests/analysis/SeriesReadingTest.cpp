// Reading a case's series at a time, as the chart cursor does.
#include <gtest/gtest.h>

#include <vector>

#include "SeriesReading.h"

namespace veltrano::analysis {
namespace {

TEST(ValueAtTime, AlongTheDrawnSegments) {
    // Cell 0 before the run, cells 1..4 at times 0, 0.5, 1, 1.5.
    const std::vector<double> cells{50, 50, 60, 70, 66};
    const struct { double time; std::optional<double> value; } cases[] = {
        {0, 50},   {0.25, 55}, {0.5, 60}, {1.25, 68}, {1.5, 66},
        {-0.1, {}}, {1.51, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ValueAtTime(cells, 0.5, c.time), c.value) << c.time;
    EXPECT_FALSE(ValueAtTime(cells, 0, 0.5));
    EXPECT_FALSE(ValueAtTime(std::vector<double>{50}, 0.5, 0));
}

}  // namespace
}  // namespace veltrano::analysis
