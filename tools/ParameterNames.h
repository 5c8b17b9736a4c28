// The names veltrano-sim accepts: the LoopParameters fields with the ranges the entry rules
// guarantee the engine, and the RunOptions flags.
#pragma once

#include <array>
#include <limits>
#include <string>
#include <string_view>

#include "LoopParameters.h"
#include "RunOptions.h"

namespace veltrano::tools {

inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

struct ParameterField {
    std::string_view Name;
    double LoopParameters::*Member;
    double Min;  // -kUnbounded when there is no lower bound
    double Max;  // kUnbounded when there is no upper bound
};

// DampFactor is listed without a range: it must lie in 0..1 only while the quadratic is on.
inline constexpr std::array<ParameterField, 24> kParameterFields{{
    {"SetPoint", &LoopParameters::SetPoint, 0, 100},
    {"ContGain", &LoopParameters::ContGain, 0.02, 5000},
    {"ContResTime", &LoopParameters::ContResTime, 0, kUnbounded},
    {"ContResAct", &LoopParameters::ContResAct, -kUnbounded, kUnbounded},
    {"ContDeriv", &LoopParameters::ContDeriv, 0, kUnbounded},
    {"FilterTime", &LoopParameters::FilterTime, 0, kUnbounded},
    {"ManualOutput", &LoopParameters::ManualOutput, 0, 100},
    {"LoadChg", &LoopParameters::LoadChg, -50, 50},
    {"PlantGain", &LoopParameters::PlantGain, -kUnbounded, kUnbounded},
    {"PlantDeadTime", &LoopParameters::PlantDeadTime, 0.1, kUnbounded},
    {"PlantLag", &LoopParameters::PlantLag, 0, kUnbounded},
    {"PlantLag2", &LoopParameters::PlantLag2, 0, kUnbounded},
    {"DampPeriod", &LoopParameters::DampPeriod, 0.1, kUnbounded},
    {"DampFactor", &LoopParameters::DampFactor, -kUnbounded, kUnbounded},
    {"VelocityLimit", &LoopParameters::VelocityLimit, -kUnbounded, kUnbounded},
    {"SlaveKc", &LoopParameters::SlaveKc, 0.02, 5000},
    {"SlaveResTime", &LoopParameters::SlaveResTime, 0, kUnbounded},
    {"SlaveResRate", &LoopParameters::SlaveResRate, -kUnbounded, kUnbounded},
    {"SlaveSP", &LoopParameters::SlaveSP, 0, 100},
    {"SlaveOut", &LoopParameters::SlaveOut, 0, 100},
    {"SlaveDT", &LoopParameters::SlaveDT, 0.1, kUnbounded},
    {"SlaveL1", &LoopParameters::SlaveL1, 0, kUnbounded},
    {"SlaveL2", &LoopParameters::SlaveL2, 0, kUnbounded},
    {"SlaveLoad", &LoopParameters::SlaveLoad, -50, 50},
}};

struct OptionFlag {
    std::string_view Name;
    bool RunOptions::*Member;
};

inline constexpr std::array<OptionFlag, 8> kOptionFlags{{
    {"Noninteracting", &RunOptions::Noninteracting},
    {"DerivOnError", &RunOptions::DerivOnError},
    {"Cascade", &RunOptions::Cascade},
    {"DeadBand", &RunOptions::DeadBand},
    {"VelocityLimiting", &RunOptions::VelocityLimiting},
    {"Quadratic", &RunOptions::Quadratic},
    {"Integrator", &RunOptions::Integrator},
    {"ManualMode", &RunOptions::ManualMode},
}};

// nullptr when the name is not in the table (names are matched exactly).
const ParameterField* FindParameterField(std::string_view name);
const OptionFlag* FindOptionFlag(std::string_view name);

// "SetPoint, ContGain, ..." for error messages and the help text.
std::string ParameterNameList();
std::string OptionFlagList();

// "0.02..5000", "at least 0.1", "not negative", or "" when the field has no range.
std::string RangeText(const ParameterField& field);
bool InRange(const ParameterField& field, double value);

}  // namespace veltrano::tools
