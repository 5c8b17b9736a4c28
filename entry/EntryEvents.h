// Focus, key and leave events of the entry boxes, apart from any toolkit.
#pragma once

#include "EntryForm.h"
#include "LoopParameters.h"

namespace veltrano::entry {

// Window state the events share: set after an Enter in txtExercise installed an exercise.
struct EntryEventState {
    bool ExerciseEntered = false;
};

// Gaining the focus: how many characters from the start the box selects (0 for txtInteg),
// after the resets of other boxes that OnFocusGained has made.
int FocusSelectionLength(Box box);
void OnFocusGained(Box box, EntryForm& form);

// A key press with its character code (8 Backspace, 13 Enter). Returns true when the key is
// consumed: it then puts nothing into the box. Shows the filters' notices, runs the Enter rule.
bool OnKeyPress(Box box, int keyAscii, EntryForm& form, LoopParameters& parameters,
                EntryEventState& state);

// Losing the focus: the primary copies, then the full check; the exercise box's reminder.
void OnFocusLost(Box box, EntryForm& form, LoopParameters& parameters,
                 const EntryEventState& state);

// A click on txtInteg: "Yes" becomes "No", anything else "Yes".
void OnIntegratorClick(EntryForm& form);

}  // namespace veltrano::entry
