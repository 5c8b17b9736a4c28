// Carrying out the runs of a veltrano-sim command.
#include "SimRunner.h"

#include "DeadBandState.h"
#include "RunDriver.h"

namespace veltrano::tools {

namespace {

void ApplySettings(SimulationState& state, const RunSettings& run) {
    if (run.ResetFirst) ResetCases(state);
    for (bool on : run.DeadBandSwitches) {
        if (on) {
            SwitchDeadBandOn(state.DeadBand);
        } else {
            SwitchDeadBandOff(state.DeadBand);
        }
    }
    state.Parameters = run.Parameters;
    state.Timeline.StepCount = run.StepCount;
    state.Timeline.TimeScale = run.TimeScale;
}

RunRecord RecordRun(const SimulationState& state, bool keepSeries) {
    RunRecord record;
    record.CaseIndex = state.CaseIndex;
    record.Timeline = state.Timeline;
    if (keepSeries) {
        const auto cells = static_cast<std::size_t>(state.Timeline.StepCount) + 1;
        for (std::size_t s = 0; s < kHistorySeries.size(); ++s) {
            const Series& series = state.History.*kHistorySeries[s].Member;
            record.Series[s].assign(series.begin(), series.begin() + cells);
        }
    }
    return record;
}

}  // namespace

SimOutcome ExecuteRuns(const SimCommand& command, bool keepSeries) {
    SimOutcome outcome;
    outcome.FinalState = std::make_unique<SimulationState>();
    SimulationState& state = *outcome.FinalState;
    for (const RunSettings& run : command.Runs) {
        ApplySettings(state, run);
        RunCase(state, run.Options);
        outcome.Runs.push_back(RecordRun(state, keepSeries));
    }
    return outcome;
}

}  // namespace veltrano::tools
