// Filing a run in the case store: the slot sequence, the parameter snapshot, the series.
#pragma once

#include "CaseStore.h"
#include "LoopParameters.h"
#include "RunHistory.h"
#include "RunOptions.h"

namespace veltrano {

// The slot after caseIndex: single-loop cases fill 1, 2, 3, 4, 1, ...; cascade cases fill
// the pairs 1-2, 3-4, 1-2, ... and the result is the primary loop's slot.
int NextCaseSlot(int caseIndex, bool cascade);

// Stores the run in slot k (and, in cascade, its secondary loop in slot k + 1): the
// parameter snapshot with both gains' signs reversed, and cells 0..lastCell of the
// measurement and the output. Slot k + 1 gets only StepCount and its two series.
void FileCase(CaseStore& store, int k, const LoopParameters& parameters,
              const RunOptions& options, int deadBandWidth, double stepCount, int lastCell,
              const RunHistory& history);

// Clears every slot as Reset does: the numeric snapshot 0, StepCount 1, the five mode flags
// false; the option flags, the secondary numbers and the series are left as they are.
void ClearCases(CaseStore& store);

}  // namespace veltrano
