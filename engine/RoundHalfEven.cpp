// Rounding to a whole number with halves going to the even neighbour.
#include "RoundHalfEven.h"

#include <cmath>

namespace veltrano {

double RoundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    const double lower = std::floor(x);
    const double fraction = x - lower;  // exact for every double
    if (fraction < 0.5) return lower;
    if (fraction > 0.5) return lower + 1;
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

}  // namespace veltrano
