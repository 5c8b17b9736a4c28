// The arithmetic checks of a run.
#include "RunChecks.h"

#include "RunDriver.h"

namespace veltrano {

void FailRun(const char* reason) { throw RunFailure(reason); }

}  // namespace veltrano
