// The secondary loop of the cascade: the per-run preparation.
#include "Cascade.h"

#include "DeadTime.h"
#include "LagFactor.h"

namespace veltrano {

SecondaryLoop MakeSecondaryLoop(const LoopParameters& parameters, const RunOptions& options,
                                double timeStep, double stepCount, bool deadBandOn) {
    SecondaryLoop loop;
    loop.Tuning.Gain = parameters.SlaveKc;
    loop.Tuning.IntegralTime = parameters.SlaveResTime;
    loop.Tuning.TimeStep = timeStep;
    loop.Process.DeadTime = parameters.SlaveDT;
    loop.Process.Lag1Factor = LagFactor(timeStep, parameters.SlaveL1);
    loop.Process.Lag2Factor = LagFactor(timeStep, parameters.SlaveL2);
    loop.Process.Load = parameters.SlaveLoad;
    loop.Process.DeadTimeSteps = DeadTimeSteps(parameters.SlaveDT, timeStep, stepCount);
    loop.SetPoint = parameters.SlaveSP;
    loop.ManualOutput = parameters.SlaveOut;
    loop.Slave = options.SlaveMode;
    loop.Primary = options.PrimaryMode;
    loop.DeadBandOn = deadBandOn;
    return loop;
}

}  // namespace veltrano
