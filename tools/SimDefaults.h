// The values veltrano-sim starts from: those the window holds at its first Run with every
// entry box at its start-up text.
#pragma once

#include "LoopParameters.h"

namespace veltrano::tools {

// The parameter defaults, with what the first full check makes of the start-up texts
// (DampFactor 0 from the lags 1 and 0, ContResAct 0.5) and the secondary fields read from
// their boxes' start-up texts, since a cascade run reads them.
LoopParameters StartingParameters();

// What switching the underdamped quadratic on writes into the damping boxes.
inline constexpr double kQuadraticDampPeriod = 1.0;
inline constexpr double kQuadraticDampFactor = 0.1;

}  // namespace veltrano::tools
