// The mapping between a surface's user units and its device units, proportional over the
// whole surface.
#pragma once

namespace veltrano::charts {

// Until Scale is set the user units are the device units with the origin at the upper left.
// (left, top) is the upper left corner of the surface and (right, bottom) the lower right
// one; bottom below top makes y grow upward.
struct UserScale {
    double left = 0;
    double top = 0;
    double right = 1;
    double bottom = 1;
    double deviceWidth = 1;
    double deviceHeight = 1;
    bool custom = false;  // Scale has been set; otherwise the corners follow the device

    // Sets the corners; returns false and changes nothing when they are not finite or
    // span no width or height.
    bool SetCorners(double x1, double y1, double x2, double y2);
    // Sets the device size in device units (at least 1 each way).
    void SetDeviceSize(double width, double height);

    double ToDeviceX(double x) const { return (x - left) * deviceWidth / (right - left); }
    double ToDeviceY(double y) const { return (y - top) * deviceHeight / (bottom - top); }
    double ToUserX(double deviceX) const { return left + deviceX * (right - left) / deviceWidth; }
    double ToUserY(double deviceY) const { return top + deviceY * (bottom - top) / deviceHeight; }
    // Lengths: a device distance to the right or downward, in user units (negative where
    // the user axis runs the other way).
    double UserWidth(double deviceDistance) const {
        return deviceDistance * (right - left) / deviceWidth;
    }
    double UserHeight(double deviceDistance) const {
        return deviceDistance * (bottom - top) / deviceHeight;
    }
};

}  // namespace veltrano::charts
