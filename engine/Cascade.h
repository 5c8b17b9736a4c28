// The secondary loop of the cascade: a PI controller with its own gain and integral time
// and a secondary process (dead time, two lags, load, unit gain) between the valve and the
// primary process.
#pragma once

#include "DeadBandState.h"
#include "ForceInline.h"
#include "LoopParameters.h"
#include "PidController.h"
#include "RunChecks.h"

namespace veltrano {

struct SlaveTuning {
    double Gain = 0;          // Kc2
    double IntegralTime = 0;  // Ti2; the "Off" value is an ordinary, very long time
    double TimeStep = 0;
    GainFactors Factors;      // of Kc2
};

SlaveTuning MakeSlaveTuning(double gain, double integralTime, double timeStep);

// Reverse-acting PI step on the secondary measurement pv2 (SlavePV of the step before,
// unfiltered) and set point sp2: -|Kc2| (e2 + I2), I2 += e2 dt/Ti2, the integral's share
// held within 50. Returns the output deviation in -50..+50 with the values before its
// limits. A gain of 0 fails the run.
VELTRANO_FORCE_INLINE ControllerStep SlavePiStep(double& slaveIntegral,
                                                 const SlaveTuning& tuning, double pv2,
                                                 double sp2) {
    const double kc = tuning.Gain;
    if (kc == 0) FailRun("the secondary controller gain is 0");
    const double e = pv2 - sp2;
    slaveIntegral = tuning.IntegralTime > 0
                        ? slaveIntegral + e * tuning.TimeStep / tuning.IntegralTime
                        : 0;
    ControllerStep step;
    step.ScaledIntegral =
        HoldIntegral(slaveIntegral, kc, tuning.Factors.IntegralHigh, tuning.Factors.IntegralLow);
    const double raw = tuning.Factors.SignedGain * (e + slaveIntegral);
    step.RawDeviation = raw;
    step.Deviation = LimitDeviation(raw);
    return step;
}

// The per-run constants of the secondary process.
struct SecondaryProcess {
    double DeadTime = 0;     // SlaveDT
    double Lag1Factor = 0;   // SlaveLag1Factor
    double Lag2Factor = 0;   // SlaveLag2Factor
    double Load = 0;         // SlaveLoad, in % added to the delayed valve position
    int DeadTimeSteps = 0;   // SlaveDeadTimeSteps
};

// The secondary process cells of one step: SlaveLag1Out, SlaveLag2Out and SlavePV.
struct SecondaryCells {
    double Lag1 = 50;
    double Lag2 = 50;
    double PV = 50;
};

// One step of the secondary process once its dead time has elapsed, for the valve position
// delayedValve read DeadTimeSteps cells back; before that the step loop keeps the cells at
// their cell-1 values. The process has a gain of 1.
VELTRANO_FORCE_INLINE SecondaryCells SlaveProcessStep(const SecondaryProcess& process,
                                                      double delayedValve,
                                                      const SecondaryCells& before) {
    const double f1 = process.Lag1Factor;
    const double f2 = process.Lag2Factor;
    SecondaryCells cells;
    cells.Lag1 = (1 - f1) * (delayedValve + process.Load) + f1 * before.Lag1;
    cells.Lag2 = (1 - f2) * cells.Lag1 + f2 * before.Lag2;
    cells.PV = cells.Lag2;
    return cells;
}

// Everything the secondary section reads at each step.
struct SecondaryLoop {
    SlaveTuning Tuning;
    SecondaryProcess Process;
    double SetPoint = 50;     // SlaveSP, used in Auto
    double ManualOutput = 50; // SlaveOut, used in Man
};

// Fails the run when the secondary dead time in steps overflows single precision.
SecondaryLoop MakeSecondaryLoop(const LoopParameters& parameters, double timeStep,
                                double stepCount);

}  // namespace veltrano
