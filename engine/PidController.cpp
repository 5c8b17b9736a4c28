// The PID controller: the per-run preparation.
#include "PidController.h"

#include <cmath>

namespace veltrano {

PidTuning MakePidTuning(const LoopParameters& parameters, const RunOptions& options,
                        double timeStep) {
    PidTuning tuning;
    tuning.Gain = parameters.ContGain;
    tuning.IntegralTime = parameters.ContResTime;
    tuning.DerivativeTime = parameters.ContDeriv;
    tuning.TimeStep = timeStep;
    tuning.Noninteracting = options.Noninteracting;
    tuning.DerivOnError = options.DerivOnError;
    return tuning;
}

ControllerState InitController(const LoopParameters& parameters, const RunOptions& options,
                               double timeStep) {
    ControllerState state;
    state.ContIntegral = 0;
    state.ContDerivState = 0;
    if (!options.DerivOnError && !options.Noninteracting) state.ContDerivState = 50;
    state.PrevError = 0;
    if (parameters.ContDeriv != 0) {
        state.DerivFactor = RequireFinite(std::exp(-10 * timeStep / parameters.ContDeriv),
                                          "the derivative lag factor overflows");
    }
    if (parameters.FilterTime != 0) {
        state.FilterFactor = RequireFinite(std::exp(-timeStep / parameters.FilterTime),
                                           "the filter factor overflows");
    }
    state.SlaveIntegral = 0;
    return state;
}

}  // namespace veltrano
