// The names of the modes and loops in a session file.
#include "SessionNames.h"

#include "StoredCase.h"

namespace veltrano::session {

bool IsSettingOption(const modes::OptionSwitch& option) {
    return option.Field != &RunOptions::Cascade && option.Field != &RunOptions::Integrator;
}

std::optional<SlaveMode> SlaveModeNamed(std::string_view name) {
    for (const modes::SlaveModeButton& button : modes::SlaveModeButtons()) {
        if (button.Name == name) return button.Mode;
    }
    return std::nullopt;
}

std::optional<PrimaryMode> PrimaryModeNamed(std::string_view name) {
    for (const modes::PrimaryModeButton& button : modes::PrimaryModeButtons()) {
        if (button.Name == name) return button.Mode;
    }
    return std::nullopt;
}

std::string_view SlaveModeButton(SlaveMode mode) {
    for (const modes::SlaveModeButton& button : modes::SlaveModeButtons()) {
        if (button.Mode == mode) return button.Button;
    }
    return {};
}

std::string_view PrimaryModeButton(PrimaryMode mode) {
    for (const modes::PrimaryModeButton& button : modes::PrimaryModeButtons()) {
        if (button.Mode == mode) return button.Button;
    }
    return {};
}

std::optional<CaseLoop> LoopNamed(std::string_view name) {
    for (CaseLoop loop : {CaseLoop::Single, CaseLoop::Primary, CaseLoop::Secondary}) {
        if (analysis::LoopName(loop) == name) return loop;
    }
    return std::nullopt;
}

}  // namespace veltrano::session
