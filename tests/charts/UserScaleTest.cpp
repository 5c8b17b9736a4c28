// The mapping of user units onto device units.
#include "UserScale.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace veltrano::charts {
namespace {

TEST(UserScale, FollowsTheDeviceUntilScaleIsSet) {
    UserScale scale;
    scale.SetDeviceSize(640, 480);
    EXPECT_DOUBLE_EQ(scale.ToDeviceX(320), 320);
    EXPECT_DOUBLE_EQ(scale.ToDeviceY(100), 100);
    scale.SetDeviceSize(800, 600);
    EXPECT_DOUBLE_EQ(scale.right, 800);
    EXPECT_DOUBLE_EQ(scale.bottom, 600);
    EXPECT_GT(scale.UserHeight(10), 0);
}

struct MappedPoint {
    double userX, userY, deviceX, deviceY;
};

// The response chart's corners over a 1200 x 1400 device: y grows upward.
TEST(UserScale, MapsProportionallyOverTheWholeSurface) {
    UserScale scale;
    scale.SetDeviceSize(1200, 1400);
    ASSERT_TRUE(scale.SetCorners(-15, 120, 105, -20));
    const MappedPoint points[] = {
        {-15, 120, 0, 0}, {105, -20, 1200, 1400}, {-5, 0, 100, 1200},
        {100, 100, 1150, 200}, {45, 50, 600, 700},
    };
    for (const MappedPoint& p : points) {
        EXPECT_NEAR(scale.ToDeviceX(p.userX), p.deviceX, 1e-9) << p.userX;
        EXPECT_NEAR(scale.ToDeviceY(p.userY), p.deviceY, 1e-9) << p.userY;
        EXPECT_NEAR(scale.ToUserX(p.deviceX), p.userX, 1e-9);
        EXPECT_NEAR(scale.ToUserY(p.deviceY), p.userY, 1e-9);
    }
    EXPECT_LT(scale.ToDeviceY(100), scale.ToDeviceY(0));
    EXPECT_NEAR(scale.UserWidth(10), 1, 1e-12);
    EXPECT_NEAR(scale.UserHeight(10), -1, 1e-12);
}

TEST(UserScale, KeepsItsCornersWhenTheDeviceChangesSize) {
    UserScale scale;
    scale.SetDeviceSize(120, 140);
    scale.SetCorners(-15, 110, 105, -20);
    scale.SetDeviceSize(240, 130);
    EXPECT_DOUBLE_EQ(scale.ToDeviceX(105), 240);
    EXPECT_DOUBLE_EQ(scale.ToDeviceY(-20), 130);
}

TEST(UserScale, RefusesCornersThatSpanNothingOrAreNotFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const double bad[][4] = {{0, 0, 0, 10}, {0, 5, 10, 5}, {nan, 0, 10, 10}, {0, 0, inf, 10}};
    for (const auto& corners : bad) {
        UserScale scale;
        scale.SetDeviceSize(100, 100);
        scale.SetCorners(-25, 400, 110, -160);
        EXPECT_FALSE(scale.SetCorners(corners[0], corners[1], corners[2], corners[3]));
        EXPECT_DOUBLE_EQ(scale.left, -25);
        EXPECT_DOUBLE_EQ(scale.bottom, -160);
    }
    UserScale scale;
    scale.SetDeviceSize(0, nan);
    EXPECT_DOUBLE_EQ(scale.deviceWidth, 1);
    EXPECT_DOUBLE_EQ(scale.deviceHeight, 1);
    EXPECT_TRUE(std::isfinite(scale.ToDeviceX(3)));
}

}  // namespace
}  // namespace veltrano::charts
