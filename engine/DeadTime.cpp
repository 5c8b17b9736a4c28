// How many cells back a process reads its input.
#include "DeadTime.h"

#include <cmath>
#include <limits>

#include "RoundHalfEven.h"
#include "RunChecks.h"

namespace veltrano {

int DeadTimeSteps(double deadTime, double timeStep, double stepCount) {
    const double exact = deadTime / timeStep + 0.5;
    if (!(std::fabs(exact) <= std::numeric_limits<float>::max())) {
        FailRun("the dead time in steps overflows single precision");
    }
    double x = static_cast<float>(exact);
    if (x > stepCount) x = stepCount;
    const double offset = RoundHalfEven(x) - 1;
    return offset < 0 ? 0 : static_cast<int>(offset);
}

}  // namespace veltrano
