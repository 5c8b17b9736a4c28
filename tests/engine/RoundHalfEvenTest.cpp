// Rounding with halves to the even neighbour.
#include <gtest/gtest.h>

#include <cmath>

#include "RoundHalfEven.h"

namespace veltrano {
namespace {

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbourAndOthersToTheNearest) {
    struct Case { double in; double out; };
    const Case cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {12.5, 12}, {25.5, 26}, {50.5, 50}, {3.5, 4},
        {0.49999999999999994, 0}, {0.5000000000000001, 1}, {13, 13}, {12.4, 12}, {12.6, 13},
        {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {-2.6, -3}, {0, 0}, {6000.5, 6000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RoundHalfEven(c.in), c.out) << "input " << c.in;
    }
}

TEST(RoundHalfEven, NonFiniteValuesComeBackUnchanged) {
    EXPECT_TRUE(std::isinf(RoundHalfEven(INFINITY)));
    EXPECT_TRUE(std::isnan(RoundHalfEven(NAN)));
}

}  // namespace
}  // namespace veltrano
