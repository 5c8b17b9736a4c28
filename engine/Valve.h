// The valve features: the dead band between controller output and valve, and the
// velocity limit on the first lag of the process.
#pragma once

#include <cmath>

#include "DeadBandState.h"

namespace veltrano {

// Takes a controller output in % and returns the valve position in %. With the dead band
// on it is a play of total width W: the valve holds while the output stays within U - W..U
// (edges included) and otherwise trails the output by W/2, moving the window with it.
// Every call, with the dead band on or off, leaves the returned position in ValveMemory.
inline double ValveStep(DeadBandState& state, bool deadBandOn, double out) {
    const double previous = state.ValveMemory;
    double position = out;
    if (deadBandOn) {
        const double width = state.DeadBandWidth;
        const double upper = state.DeadBandUpper;
        if (out > upper) {
            position = out - width / 2;
            state.DeadBandUpper = out;
        } else if (out < upper - width) {
            position = out + width / 2;
            state.DeadBandUpper = out + width;
        } else {
            position = previous;
        }
    }
    state.ValveMemory = position;
    return position;
}

// Caps the change of the first lag's output at velocityLimit * timeStep per step.
// lag1 is the new output, lag1Before the one of the step before, rateReference the value
// the limiter produced last (50 at the start of a run). Returns the output to keep.
// A rate exactly equal to the limit is not limited.
inline double LimitVelocity(double lag1, double lag1Before, double& rateReference,
                            double velocityLimit, double timeStep) {
    const double rate = (lag1 - rateReference) / timeStep;
    if (velocityLimit < std::fabs(rate)) {
        lag1 = rate > 0 ? lag1Before + velocityLimit * timeStep
                        : lag1Before - velocityLimit * timeStep;
    }
    rateReference = lag1;
    return lag1;
}

}  // namespace veltrano
