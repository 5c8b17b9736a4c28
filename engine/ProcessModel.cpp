// The step loop of a run and the primary process.
#include "ProcessModel.h"

#include "Cascade.h"
#include "DeadTime.h"
#include "LagFactor.h"
#include "RunChecks.h"

namespace veltrano {

namespace {

// Where ContOut comes from, by the first rule that applies.
enum class OutputSource { ManualOutput, SlavePVBefore, SlaveSetPoint, Pid };

OutputSource ChooseOutputSource(const RunOptions& options) {
    if (options.ManualMode && !options.Cascade) return OutputSource::ManualOutput;
    if (options.Cascade && options.SlaveMode == SlaveMode::Man) return OutputSource::SlavePVBefore;
    if (options.Cascade && options.SlaveMode == SlaveMode::Auto) return OutputSource::SlaveSetPoint;
    return OutputSource::Pid;
}

}  // namespace

void SetInitialCells(RunHistory& history, bool quadratic) {
    for (Series* series : {&history.ProcessPV, &history.Lag1Out, &history.Lag2Out,
                           &history.ContOut, &history.ValvePos, &history.SlaveContOut,
                           &history.SlavePV, &history.SlaveLag1Out, &history.SlaveLag2Out}) {
        (*series)[0] = 50;
        (*series)[1] = 50;
    }
    history.StepTime[0] = -5;
    history.StepTime[1] = 0;
    if (quadratic) {
        history.Lag1Out[0] = 0;
        history.Lag1Out[1] = 0;
    }
}

void SimulateRun(const LoopParameters& parameters, const RunOptions& options,
                 const RunTimeline& timeline, ControllerState& controller,
                 DeadBandState& deadBand, RunHistory& history) {
    const int lastCell = LastCell(timeline.StepCount);
    const double dt = RequireDivisor(timeline.TimeStep, "the time step is 0");
    const bool cascade = options.Cascade;
    const bool deadBandOn = options.DeadBand && !cascade;

    PrimaryProcess process;
    process.Gain = parameters.PlantGain;
    process.LoadChange = parameters.LoadChg;
    process.DeadTime = parameters.PlantDeadTime;
    process.Lag1Factor = LagFactor(dt, parameters.PlantLag);
    process.Lag2Factor = LagFactor(dt, parameters.PlantLag2);
    process.Tau = timeline.Tau;
    process.TauSquared = timeline.Tau * timeline.Tau;
    process.DampFactor = parameters.DampFactor;
    process.TimeStep = dt;
    process.VelocityLimit = parameters.VelocityLimit;
    process.Quadratic = options.Quadratic;
    process.Integrator = options.Integrator;
    process.LimitVelocity = options.VelocityLimiting && !options.Quadratic && !cascade;

    SetInitialCells(history, options.Quadratic);
    MeasurementFilter filter;
    filter.Factor = controller.FilterFactor;
    double rateReference = 50;

    process.DeadTimeSteps = DeadTimeSteps(parameters.PlantDeadTime, dt, timeline.StepCount);
    SecondaryLoop secondary;
    if (cascade) {
        secondary = MakeSecondaryLoop(parameters, options, dt, timeline.StepCount, deadBandOn);
    }

    const OutputSource source = ChooseOutputSource(options);
    const PidTuning pid = MakePidTuning(parameters, options, dt);
    const double manualOutput = parameters.ManualOutput;
    const double setPoint = parameters.SetPoint;
    const Series& processInput = cascade ? history.SlavePV : history.ValvePos;

    for (int i = 2; i <= lastCell; ++i) {
        history.StepTime[i] = (i - 1) * dt;
        switch (source) {
            case OutputSource::ManualOutput: history.ContOut[i] = manualOutput; break;
            case OutputSource::SlavePVBefore: history.ContOut[i] = history.SlavePV[i - 1]; break;
            case OutputSource::SlaveSetPoint: history.ContOut[i] = secondary.SetPoint; break;
            case OutputSource::Pid:
                history.ContOut[i] = 50 + PidStep(controller, pid, filter.FilteredPV,
                                                  filter.PrevFilteredPV, setPoint);
                break;
        }
        history.ValvePos[i] = ValveStep(deadBand, deadBandOn, history.ContOut[i]);
        if (cascade) SecondaryStep(secondary, controller.SlaveIntegral, deadBand, history, i);
        ProcessStep(process, processInput, history, i, filter, rateReference);
        if (!AllFinite(history.ContOut[i], history.ValvePos[i], history.Lag1Out[i],
                       history.Lag2Out[i], history.ProcessPV[i], filter.FilteredPV,
                       controller.ContIntegral, controller.ContDerivState)) {
            FailRun("a value of the run is not finite");
        }
    }
}

}  // namespace veltrano
