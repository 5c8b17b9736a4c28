// The ten series of a run by name, in the order the batch output and the tests list them.
#pragma once

#include <array>
#include <string_view>

#include "RunHistory.h"

namespace veltrano {

struct HistorySeries {
    std::string_view Name;
    Series RunHistory::*Member;
};

inline constexpr std::array<HistorySeries, 10> kHistorySeries{{
    {"StepTime", &RunHistory::StepTime},
    {"ProcessPV", &RunHistory::ProcessPV},
    {"Lag1Out", &RunHistory::Lag1Out},
    {"Lag2Out", &RunHistory::Lag2Out},
    {"ContOut", &RunHistory::ContOut},
    {"ValvePos", &RunHistory::ValvePos},
    {"SlaveContOut", &RunHistory::SlaveContOut},
    {"SlavePV", &RunHistory::SlavePV},
    {"SlaveLag1Out", &RunHistory::SlaveLag1Out},
    {"SlaveLag2Out", &RunHistory::SlaveLag2Out},
}};

}  // namespace veltrano
