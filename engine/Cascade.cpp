// The secondary loop of the cascade: the per-run preparation.
#include "Cascade.h"

#include "DeadTime.h"
#include "LagFactor.h"

namespace veltrano {

SlaveTuning MakeSlaveTuning(double gain, double integralTime, double timeStep) {
    SlaveTuning tuning;
    tuning.Gain = gain;
    tuning.IntegralTime = integralTime;
    tuning.TimeStep = timeStep;
    tuning.Factors = MakeGainFactors(gain);
    return tuning;
}

SecondaryLoop MakeSecondaryLoop(const LoopParameters& parameters, double timeStep,
                                double stepCount) {
    SecondaryLoop loop;
    loop.Tuning = MakeSlaveTuning(parameters.SlaveKc, parameters.SlaveResTime, timeStep);
    loop.Process.DeadTime = parameters.SlaveDT;
    loop.Process.Lag1Factor = LagFactor(timeStep, parameters.SlaveL1);
    loop.Process.Lag2Factor = LagFactor(timeStep, parameters.SlaveL2);
    loop.Process.Load = parameters.SlaveLoad;
    loop.Process.DeadTimeSteps = DeadTimeSteps(parameters.SlaveDT, timeStep, stepCount);
    loop.SetPoint = parameters.SlaveSP;
    loop.ManualOutput = parameters.SlaveOut;
    return loop;
}

}  // namespace veltrano
