// The Enter and check rules of every entry box, and the full check that precedes a run.
#pragma once

#include "EntryForm.h"
#include "LoopParameters.h"

namespace veltrano::entry {

// The box's Enter rule; for txtExercise it ends by installing the exercise.
void ApplyEnterRule(Box box, EntryForm& form, LoopParameters& parameters);
// The box's check rule, as the full check applies it.
void ApplyCheckRule(Box box, EntryForm& form, LoopParameters& parameters);
// The full check: every box's check rule in the fixed order, reading the quadratic and
// cascade marks of the form.
void LostFocus(EntryForm& form, LoopParameters& parameters);

}  // namespace veltrano::entry
