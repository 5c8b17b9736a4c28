// Twips, the unit of every design place and size: 1440 to the inch. The one conversion of
// twips into pixels, shared by the main window, the splash and the printer dialog.
#pragma once

#include <cmath>

namespace veltrano {

inline constexpr double kTwipsPerInch = 1440;

// Pixels at a logical resolution in dots per inch, rounded to the nearest.
inline int TwipsToPixels(double twips, double logicalDpi) {
    return static_cast<int>(std::lround(twips * logicalDpi / kTwipsPerInch));
}

}  // namespace veltrano
