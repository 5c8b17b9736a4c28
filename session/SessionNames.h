// The names a session file gives the options, modes, loops and records' fields.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "CaseStore.h"
#include "DeadBandState.h"
#include "RunOptions.h"
#include "RunTimeline.h"
#include "WindowOptions.h"

namespace veltrano::session {

// The option names are those of modes::OptionSwitches(), the RunOptions fields' names. In a
// file's settings Cascade is the loop arrangement and Integrator the text of txtInteg, so
// neither is a setting of its own there; a stored case's options hold every field.
bool IsSettingOption(const modes::OptionSwitch& option);

// The modes named as modes::SlaveModeName and PrimaryModeName write them.
std::optional<SlaveMode> SlaveModeNamed(std::string_view name);
std::optional<PrimaryMode> PrimaryModeNamed(std::string_view name);
// The button whose rule puts the secondary, or the primary, in the mode.
std::string_view SlaveModeButton(SlaveMode mode);
std::string_view PrimaryModeButton(PrimaryMode mode);
// The loop named as analysis::LoopName writes it.
std::optional<CaseLoop> LoopNamed(std::string_view name);

struct TimelineField {
    std::string_view Name;
    double RunTimeline::*Field;
};
// TimeScale, held as a float, is named apart.
inline constexpr std::array<TimelineField, 4> kTimelineFields{{
    {"TotalTime", &RunTimeline::TotalTime},
    {"TimeStep", &RunTimeline::TimeStep},
    {"StepCount", &RunTimeline::StepCount},
    {"Tau", &RunTimeline::Tau},
}};

}  // namespace veltrano::session
