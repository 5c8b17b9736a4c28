// How many cells back a process reads its input: the dead time as a step offset.
#pragma once

namespace veltrano {

// x = deadTime / timeStep + 0.5 is computed in double precision and rounded to single
// precision (a run fails when x leaves the single range); x above stepCount counts as
// stepCount, since such a dead time outlasts the run. The offset is RoundHalfEven(x) - 1,
// so the loop as a whole is delayed by RoundHalfEven(x) steps. A dead time of less than
// half a step would give -1, a read of a cell not yet computed: the offset is then 0 and
// the process reads the current cell. The timeStep must not be 0; stepCount is at most
// kMaxSteps.
int DeadTimeSteps(double deadTime, double timeStep, double stepCount);

}  // namespace veltrano
