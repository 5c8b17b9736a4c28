// Carrying out the runs of a veltrano-sim command on one simulation state, as the window
// would on successive Run presses.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "HistorySeries.h"
#include "RunTimeline.h"
#include "SimCommand.h"
#include "SimulationState.h"

namespace veltrano::tools {

// What one run left: its slot, its timeline and, when kept, its ten series (cells 0..N).
struct RunRecord {
    int CaseIndex = 0;
    RunTimeline Timeline;
    std::array<std::vector<double>, kHistorySeries.size()> Series;
};

struct SimOutcome {
    std::unique_ptr<SimulationState> FinalState;  // the case store after the last run
    std::vector<RunRecord> Runs;
};

// Runs every run of the command in order. Throws RunFailure from the first run that fails.
// The series of each run are kept only with keepSeries; the last run's are always in
// FinalState->History.
SimOutcome ExecuteRuns(const SimCommand& command, bool keepSeries);

}  // namespace veltrano::tools
