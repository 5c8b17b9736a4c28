// The texts the Print model writes for numbers, truth values and strings.
#pragma once

#include <string>

#include "DrawingSurface.h"

namespace veltrano::charts {

inline constexpr int kSingleDigits = 7;
inline constexpr int kDoubleDigits = 15;

// The shortest general decimal form with at most significantDigits significant digits,
// a blank in place of a plus sign before it and a blank after it: " 0.25 ", "-1.5 ",
// " 1E+07 ". Independent of the process locale.
std::string PrintNumberText(double value, int significantDigits);

// The text an item writes: numbers as above (7 digits for SingleNumber, 15 for double),
// "True"/"False", strings as they stand. A Tab writes nothing.
std::string PrintItemText(const PrintItem& item);

}  // namespace veltrano::charts
