// The parameters the window holds at its first Run with every entry box at its start-up text.
#pragma once

#include "LoopParameters.h"

namespace veltrano {

// The LoopParameters defaults with what the first full check makes of the start-up texts
// (DampFactor 0 from the lags 1 and 0, ContResAct 0.5) and the secondary fields read from
// their boxes' start-up texts, as a first cascade run reads them. The batch runner starts
// from these, and so do the engine's tests.
LoopParameters StartingParameters();

}  // namespace veltrano
