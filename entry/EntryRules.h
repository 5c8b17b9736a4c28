// The Enter and check rules of every entry box, and the full check that precedes a run.
#pragma once

#include <array>

#include "EntryForm.h"
#include "LoopParameters.h"

namespace veltrano::entry {

// The box's Enter rule; for txtExercise it ends by installing the exercise. txtInteg has
// no Enter rule (its key handling consumes Enter), so the call does nothing there.
void ApplyEnterRule(Box box, EntryForm& form, LoopParameters& parameters);
// The box's check rule, as the full check applies it.
void ApplyCheckRule(Box box, EntryForm& form, LoopParameters& parameters);
// The full check: every box's check rule in the fixed order, reading the quadratic and
// cascade marks of the form.
void LostFocus(EntryForm& form, LoopParameters& parameters);

// The boxes the full check reads with the quadratic and cascade marks given, in its order.
struct CheckedBoxes {
    std::array<Box, kBoxCount> Boxes{};
    int Count = 0;
    const Box* begin() const { return Boxes.data(); }
    const Box* end() const { return Boxes.data() + Count; }
};
CheckedBoxes FullCheckBoxes(bool quadratic, bool cascade);

// The Enter rule of txtExercise, telling whether it installed an exercise. A text that is
// no number (only the empty text can be typed) is handled as the check rule handles it -
// box "0" and the check rule's invalid-entry notice - and installs nothing: exercise 0
// discards the learner's settings and stored cases, so it takes a number typed on purpose.
// Every number installs an exercise (0 when out of range), handed straight to the form.
bool ApplyExerciseEnterRule(EntryForm& form, LoopParameters& parameters);

}  // namespace veltrano::entry
