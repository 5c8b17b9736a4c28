// The factor of a first-order lag over one step: its exact response to an input held
// constant for the step.
#pragma once

#include <cmath>

namespace veltrano {

// exp(-timeStep / lag) when the lag is greater than 0, else 0 (no lag at all).
inline double LagFactor(double timeStep, double lag) {
    return lag > 0 ? std::exp(-timeStep / lag) : 0;
}

}  // namespace veltrano
