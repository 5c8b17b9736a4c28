// Shared set-up of the engine tests: a simulation state as the window holds it after the
// first full check with the start-up texts (cascade boxes read as well).
#pragma once

#include <memory>

#include "RunOptions.h"
#include "SimulationState.h"

namespace veltrano::test_support {

inline std::unique_ptr<SimulationState> MakeStartupState() {
    auto state = std::make_unique<SimulationState>();
    LoopParameters& p = state->Parameters;
    p.DampFactor = 0;  // lags 1 and 0
    p.ContResAct = 0.5;
    p.SlaveKc = 2;
    p.SlaveResTime = 2;
    p.SlaveResRate = 0.5;
    p.SlaveSP = 50;
    p.SlaveOut = 50;
    p.SlaveDT = 0.5;
    p.SlaveL1 = 1;
    p.SlaveL2 = 0;
    p.SlaveLoad = 0;
    return state;
}

inline RunOptions CascadeOptions(SlaveMode slave, PrimaryMode primary = PrimaryMode::Cas) {
    RunOptions options;
    options.Cascade = true;
    options.SlaveMode = slave;
    options.PrimaryMode = primary;
    return options;
}

}  // namespace veltrano::test_support
