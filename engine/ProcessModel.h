// The step loop of a run and the primary process: dead time, two lags or the underdamped
// quadratic, the optional integrator and the measurement filter.
#pragma once

#include <cassert>

#include "DeadBandState.h"
#include "LoopParameters.h"
#include "PidController.h"
#include "RunHistory.h"
#include "RunOptions.h"
#include "RunTimeline.h"
#include "Valve.h"

namespace veltrano {

// The per-run constants of the primary process.
struct PrimaryProcess {
    double Gain = 0;            // PlantGain
    double LoadChange = 0;      // LoadChg, added to the delayed input
    double DeadTime = 0;        // PlantDeadTime
    double Lag1Factor = 0;
    double Lag2Factor = 0;
    double Tau = 0;             // the quadratic: Tau^2 y'' + 2 DampFactor Tau y' + y = u
    double TauSquared = 0;
    double DampFactor = 0;
    double TimeStep = 0;
    double VelocityLimit = 0;   // % per time unit
    int DeadTimeSteps = 0;
    bool Quadratic = false;
    bool Integrator = false;
    bool LimitVelocity = false;
};

// The filtered measurement that the controller sees.
struct MeasurementFilter {
    double FilteredPV = 50;
    double PrevFilteredPV = 50;
    double Factor = 0;          // FilterFactor
};

// Cells 0 and 1 of all ten series: StepTime -5 and 0, every other series 50, except
// Lag1Out (the quadratic's rate) 0 with the quadratic.
void SetInitialCells(RunHistory& history, bool quadratic);

// Cell i of Lag1Out, Lag2Out and ProcessPV, reading the input series (ValvePos, or SlavePV
// in cascade) DeadTimeSteps cells back once the dead time has elapsed, then the filter.
// Before the dead time has elapsed the cells copy cell 1 and the filter is not touched.
inline void ProcessStep(const PrimaryProcess& process, const Series& input, RunHistory& history,
                        int i, MeasurementFilter& filter, double& rateReference) {
    if (!(history.StepTime[i] >= process.DeadTime)) {
        history.ProcessPV[i] = history.ProcessPV[1];
        history.Lag2Out[i] = history.Lag2Out[1];
        history.Lag1Out[i] = history.Lag1Out[1];
        return;
    }
    const int source = i - process.DeadTimeSteps;
    assert(source >= 0 && source <= i);
    const double dt = process.TimeStep;
    const double u = 50 + process.Gain * (input[source] - 50 + process.LoadChange);
    if (!process.Quadratic) {
        const double f1 = process.Lag1Factor;
        const double f2 = process.Lag2Factor;
        double lag1 = (1 - f1) * u + f1 * history.Lag1Out[i - 1];
        if (process.LimitVelocity) {
            lag1 = LimitVelocity(lag1, history.Lag1Out[i - 1], rateReference,
                                 process.VelocityLimit, dt);
        }
        history.Lag1Out[i] = lag1;
        history.Lag2Out[i] = (1 - f2) * lag1 + f2 * history.Lag2Out[i - 1];
    } else {
        // Explicit Euler; the output moves with the rate of the step before.
        if (process.TauSquared == 0) FailRun("the quadratic's time constant is 0");
        const double rate = history.Lag1Out[i - 1];
        const double output = history.Lag2Out[i - 1];
        history.Lag1Out[i] = rate + (u - 2 * process.Tau * process.DampFactor * rate - output) *
                                        dt / process.TauSquared;
        history.Lag2Out[i] = output + rate * dt;
    }
    history.ProcessPV[i] = process.Integrator
                               ? history.ProcessPV[i - 1] + (history.Lag2Out[i] - 50) * dt
                               : history.Lag2Out[i];
    filter.PrevFilteredPV = filter.FilteredPV;
    filter.FilteredPV =
        (1 - filter.Factor) * history.ProcessPV[i] + filter.Factor * filter.PrevFilteredPV;
}

// Computes one run into history cells 0..N (N = StepCount): per step the controller output,
// the valve, the secondary loop in cascade and the primary process. Expects Tau, TotalTime
// and TimeStep fixed and the controller initialised; the valve's dead band state carries
// over from run to run. Throws RunFailure at the step where a value stops being finite or
// a divisor is 0, leaving history written up to there.
//
// Combinations the window never makes are treated as the feature off: the dead band and
// velocity limiting in cascade, and velocity limiting with the quadratic.
void SimulateRun(const LoopParameters& parameters, const RunOptions& options,
                 const RunTimeline& timeline, ControllerState& controller,
                 DeadBandState& deadBand, RunHistory& history);

}  // namespace veltrano
