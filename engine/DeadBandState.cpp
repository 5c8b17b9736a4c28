// The Valve Features dead band switch.
#include "DeadBandState.h"

namespace veltrano {

void SwitchDeadBandOn(DeadBandState& state) {
    state.DeadBandWidth = 4;
    state.DeadBandUpper = 50 + state.DeadBandWidth / 2.0;
}

void SwitchDeadBandOff(DeadBandState& state) {
    state.DeadBandWidth = 0;
    state.DeadBandUpper = 50;
    state.ValveMemory = 50;
}

}  // namespace veltrano
