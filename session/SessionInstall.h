// Taking a session from the window and putting one back, through the window's own rules:
// the settings go in as a preset's steps (the common reset, the loop arrangement, the
// option toggles and switch rules, the resolution items, the box texts), exactly as the
// built-in exercises install theirs; a session then gets its engine state and cases back.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "EntryForm.h"
#include "ExerciseTables.h"
#include "OperatingModes.h"
#include "SessionModel.h"
#include "SimulationState.h"

namespace veltrano::session {

// What the window, or the batch runner's form, lends an install.
class SessionHost {
public:
    virtual ~SessionHost() = default;
    virtual modes::OperatingModes& Modes() = 0;
    virtual SimulationState& State() = 0;
    // The chart background; then both frames redrawn, which sets CaseIndex to 0.
    virtual void RedrawFrames(bool backgroundYellow) = 0;
    // Draws the stored cases onto the frames, oldest first.
    virtual void TraceStoredCases() = 0;
    // The exercise now installed (its locks applied to the boxes), or none.
    virtual void SetExercise(const std::optional<ExerciseInfo>& exercise) = 0;
};

// The window as a file holds it. marks: the options and modes as a run takes them; boxes:
// the 35 texts. The exercise the session was started from, if any, goes with it.
std::unique_ptr<SessionFile> CaptureSession(const RunOptions& marks, const entry::EntryForm& boxes,
                                            const SimulationState& state, bool backgroundYellow,
                                            const std::optional<ExerciseInfo>& exercise);

// The preset steps that install the settings, in order: the options switched on, the
// switches, the resolution, the box texts. The steps point into settings.
std::vector<modes::PresetStep> PresetSteps(const WindowSettings& settings);
modes::LoopArrangement Arrangement(const WindowSettings& settings);

// A file that has passed CheckSession. A session: the settings, then its engine state,
// case store and charts, and its exercise if it carries one. An exercise: installed as
// a preset is (settings, its note through ExNote, the full check, the Reset), then its
// locks and goals.
void InstallFile(const SessionFile& file, SessionHost& host);

// A built-in exercise (0 to 18) as an exercise file: its settings with its number in the
// exercise box, its title from the Exercises menu and its explanation; no locks, no goals.
SessionFile BuiltInExerciseFile(int number);

}  // namespace veltrano::session
