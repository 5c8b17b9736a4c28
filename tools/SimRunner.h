// Carrying out the runs of a veltrano-sim command: the learner's steps worked through the
// window's own rules on the window without a window, one Run press per run.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "HistorySeries.h"
#include "RunOptions.h"
#include "RunTimeline.h"
#include "SessionModel.h"
#include "SimCommand.h"
#include "SimulationState.h"

namespace veltrano::tools {

// What the runner reports while it works, in the order things happen.
class SimObserver {
public:
    virtual ~SimObserver() = default;
    // A notice box "Notice Please" and an exercise's explanation, "Exercise Information".
    virtual void Notice(const std::string& text) = 0;
    virtual void Note(const std::string& text) = 0;
    // A run has been made: state holds its history, timeline, parameters and the store.
    virtual void RunMade(const SimulationState& state, const RunOptions& options) = 0;
    // After the last run of a command with --save-session: the window as its Save takes it.
    virtual void SessionCaptured(std::unique_ptr<session::SessionFile> file) { (void)file; }
};

// Works every step of the command on the window without a window, in order, without
// simulating any run: an empty text when the window lets each step be taken, else one line
// naming the run, the argument and why the window does not allow it.
std::string CheckSimCommand(const SimCommand& command);

// Carries out the command, run by run, telling the observer. Returns the state after the
// last run (the case store the report prints). Throws RunFailure from the first run that
// fails; a command that CheckSimCommand refuses throws std::invalid_argument.
std::unique_ptr<SimulationState> ExecuteRuns(const SimCommand& command, SimObserver& observer);

// One run as the tests and the JSON output see it: its slot, timeline, the parameters and
// options it ran with and, when kept, its ten series (cells 0..N).
struct RunRecord {
    int CaseIndex = 0;
    RunTimeline Timeline;
    LoopParameters Parameters;
    RunOptions Options;
    std::array<std::vector<double>, kHistorySeries.size()> Series;
};

struct SimOutcome {
    std::unique_ptr<SimulationState> FinalState;
    std::vector<RunRecord> Runs;
    std::vector<std::string> Notices;  // "notice: ..." and "note: ..." lines, in order
};

RunRecord RecordOf(const SimulationState& state, const RunOptions& options, bool keepSeries);

// Carries out the command and keeps every run's record (the series only with keepSeries).
SimOutcome CollectRuns(const SimCommand& command, bool keepSeries);

}  // namespace veltrano::tools
