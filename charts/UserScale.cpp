// The user-to-device mapping of a drawing surface.
#include "UserScale.h"

#include <algorithm>
#include <cmath>

namespace veltrano::charts {

bool UserScale::SetCorners(double x1, double y1, double x2, double y2) {
    const bool finite = std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) &&
                        std::isfinite(y2);
    if (!finite || x1 == x2 || y1 == y2) return false;
    left = x1;
    top = y1;
    right = x2;
    bottom = y2;
    custom = true;
    return true;
}

void UserScale::SetDeviceSize(double width, double height) {
    deviceWidth = std::isfinite(width) ? std::max(width, 1.0) : 1.0;
    deviceHeight = std::isfinite(height) ? std::max(height, 1.0) : 1.0;
    if (!custom) {
        left = 0;
        top = 0;
        right = deviceWidth;
        bottom = deviceHeight;
    }
}

}  // namespace veltrano::charts
