// Checking an exercise's goals against the learner's cases: each goal met or not, in words,
// with the figure that was found.
#pragma once

#include <string>
#include <vector>

#include "CaseStore.h"
#include "SessionModel.h"

namespace veltrano::session {

struct GoalResult {
    bool Met = false;
    // "Overshoot below 10 % of step on the latest run: met, Case4 has 7.31 % of step."
    std::string Words;
};

struct AnswerCheck {
    std::vector<GoalResult> Goals;   // in the exercise's order
    bool AllMet() const;
    int MetCount() const;
};

// The goal as words: "Overshoot below 10 % of step on the latest run",
// "IAE between 1 and 12 % × time on any stored case".
std::string GoalText(const Goal& goal);

// The goals over the runs in the store: the slots that hold a single loop or a cascade's
// primary loop (the controlled variable as the charts show it), each with the figures of
// its loop; the latest run is slot caseIndex (none while it is 0).
AnswerCheck CheckGoals(const ExerciseInfo& exercise, const CaseStore& store, int caseIndex);

}  // namespace veltrano::session
