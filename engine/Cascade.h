// The secondary loop of the cascade: a PI controller with its own gain and integral time
// and a secondary process (dead time, two lags, load, unit gain) between valve and the
// primary process.
#pragma once

#include <cassert>
#include <cmath>

#include "DeadBandState.h"
#include "LoopParameters.h"
#include "RunChecks.h"
#include "RunHistory.h"
#include "RunOptions.h"
#include "Valve.h"

namespace veltrano {

struct SlaveTuning {
    double Gain = 0;          // Kc2
    double IntegralTime = 0;  // Ti2; the "Off" value is an ordinary, very long time
    double TimeStep = 0;
};

// Reverse-acting PI step on the secondary measurement pv2 (SlavePV of the step before,
// unfiltered) and set point sp2: -|Kc2| (e2 + I2), I2 += e2 dt/Ti2, the integral's share
// held within 50. Returns the output deviation in -50..+50. A gain of 0 fails the run.
inline double SlavePiStep(double& slaveIntegral, const SlaveTuning& tuning, double pv2,
                          double sp2) {
    const double kc = tuning.Gain;
    if (kc == 0) FailRun("the secondary controller gain is 0");
    const double sign = -kc / std::fabs(kc);
    const double e = pv2 - sp2;
    if (tuning.IntegralTime > 0) {
        slaveIntegral = slaveIntegral + e * tuning.TimeStep / tuning.IntegralTime;
    } else {
        slaveIntegral = 0;
    }
    if (kc * slaveIntegral > 50) slaveIntegral = 50 / kc;
    if (kc * slaveIntegral < -50) slaveIntegral = -50 / kc;
    const double raw = kc * sign * (e + slaveIntegral);
    if (raw > 50) return 50;
    if (raw < -50) return -50;
    return raw;
}

// The per-run constants of the secondary process.
struct SecondaryProcess {
    double DeadTime = 0;     // SlaveDT
    double Lag1Factor = 0;   // SlaveLag1Factor
    double Lag2Factor = 0;   // SlaveLag2Factor
    double Load = 0;         // SlaveLoad, in % added to the delayed valve position
    int DeadTimeSteps = 0;   // SlaveDeadTimeSteps
};

// Cell i of SlaveLag1Out, SlaveLag2Out and SlavePV, reading the valve DeadTimeSteps cells
// back once the secondary dead time has elapsed; before that, copies of cell 1.
inline void SlaveProcessStep(const SecondaryProcess& process, RunHistory& history, int i) {
    if (history.StepTime[i] >= process.DeadTime) {
        const int source = i - process.DeadTimeSteps;
        assert(source >= 0 && source <= i);
        const double f1 = process.Lag1Factor;
        const double f2 = process.Lag2Factor;
        history.SlaveLag1Out[i] = (1 - f1) * (history.ValvePos[source] + process.Load) +
                                  f1 * history.SlaveLag1Out[i - 1];
        history.SlaveLag2Out[i] = (1 - f2) * history.SlaveLag1Out[i] + f2 * history.SlaveLag2Out[i - 1];
        history.SlavePV[i] = history.SlaveLag2Out[i];
    } else {
        history.SlavePV[i] = history.SlavePV[1];
        history.SlaveLag2Out[i] = history.SlaveLag2Out[1];
        history.SlaveLag1Out[i] = history.SlaveLag1Out[1];
    }
}

// Everything the secondary section reads at each step.
struct SecondaryLoop {
    SlaveTuning Tuning;
    SecondaryProcess Process;
    double SetPoint = 50;     // SlaveSP, used in Auto
    double ManualOutput = 50; // SlaveOut, used in Man
    SlaveMode Slave = SlaveMode::Cascade;
    PrimaryMode Primary = PrimaryMode::Cas;
    bool DeadBandOn = false;
};

// Fails the run when the secondary dead time in steps overflows single precision.
SecondaryLoop MakeSecondaryLoop(const LoopParameters& parameters, const RunOptions& options,
                                double timeStep, double stepCount, bool deadBandOn);

// The secondary section at step i, after ContOut(i) and the first ValvePos(i) and before
// the primary process: the secondary output, the valve it drives (Cas only) and the
// secondary process cells.
inline void SecondaryStep(const SecondaryLoop& loop, double& slaveIntegral,
                          DeadBandState& deadBand, RunHistory& history, int i) {
    if (loop.Primary == PrimaryMode::Cas) {
        if (loop.Slave == SlaveMode::Man) {
            history.SlaveContOut[i] = loop.ManualOutput;
        } else {
            const double sp2 = loop.Slave == SlaveMode::Auto ? loop.SetPoint : history.ContOut[i];
            history.SlaveContOut[i] =
                50 + SlavePiStep(slaveIntegral, loop.Tuning, history.SlavePV[i - 1], sp2);
        }
        history.ValvePos[i] = ValveStep(deadBand, loop.DeadBandOn, history.SlaveContOut[i]);
    } else {
        history.SlaveContOut[i] = history.ContOut[i];
    }
    SlaveProcessStep(loop.Process, history, i);
    if (!AllFinite(history.SlaveContOut[i], history.ValvePos[i], history.SlaveLag1Out[i],
                   history.SlaveLag2Out[i], slaveIntegral)) {
        FailRun("a value of the secondary loop is not finite");
    }
}

}  // namespace veltrano
