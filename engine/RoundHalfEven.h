// Rounding to a whole number with halves going to the even neighbour.
#pragma once

namespace veltrano {

// 0.5 gives 0, 1.5 gives 2, 12.5 gives 12, 25.5 gives 26, -2.5 gives -2. The result is a
// whole number held as a double; infinities and NaN come back unchanged.
double RoundHalfEven(double x);

}  // namespace veltrano
