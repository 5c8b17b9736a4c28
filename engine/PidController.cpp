// The PID controller: the per-run preparation.
#include "PidController.h"

#include <cmath>

namespace veltrano {

GainFactors MakeGainFactors(double gain) {
    GainFactors factors;
    if (gain != 0) {
        const double actionSign = -gain / std::fabs(gain);
        factors.SignedGain = gain * actionSign;
        factors.IntegralHigh = 50 / gain;
        factors.IntegralLow = -50 / gain;
    }
    return factors;
}

PidTuning MakePidTuning(const LoopParameters& parameters, const RunOptions& options,
                        double timeStep) {
    PidTuning tuning;
    tuning.Gain = parameters.ContGain;
    tuning.IntegralTime = parameters.ContResTime;
    tuning.DerivativeTime = parameters.ContDeriv;
    tuning.TimeStep = timeStep;
    tuning.Factors = MakeGainFactors(parameters.ContGain);
    tuning.Noninteracting = options.Noninteracting;
    tuning.DerivOnError = options.DerivOnError;
    return tuning;
}

PidForm FormOf(const PidTuning& tuning) {
    if (tuning.DerivativeTime == 0) return PidForm::PI;
    if (tuning.Noninteracting) {
        return tuning.DerivOnError ? PidForm::NonintOnError : PidForm::NonintOnMeasurement;
    }
    return tuning.DerivOnError ? PidForm::InterOnError : PidForm::InterOnMeasurement;
}

ControllerState InitController(const LoopParameters& parameters, const RunOptions& options,
                               double timeStep) {
    ControllerState state;
    state.ContIntegral = 0;
    state.ContDerivState = 0;
    if (!options.DerivOnError && !options.Noninteracting) state.ContDerivState = 50;
    state.PrevError = 0;
    // A time so small that the exponent overflows would give a factor of 0 that hides it.
    if (parameters.ContDeriv != 0) {
        const double exponent = RequireFinite(-10 * timeStep / parameters.ContDeriv,
                                              "the derivative lag's exponent overflows");
        state.DerivFactor =
            RequireFinite(std::exp(exponent), "the derivative lag factor overflows");
    }
    if (parameters.FilterTime != 0) {
        const double exponent = RequireFinite(-timeStep / parameters.FilterTime,
                                              "the filter's exponent overflows");
        state.FilterFactor = RequireFinite(std::exp(exponent), "the filter factor overflows");
    }
    state.SlaveIntegral = 0;
    return state;
}

}  // namespace veltrano
