// The names of the modes and loops in a session file.
#include "SessionNames.h"

namespace veltrano::session {

namespace {

constexpr std::array<std::pair<CaseLoop, std::string_view>, 3> kLoops{{
    {CaseLoop::Single, "Single"}, {CaseLoop::Primary, "Primary"},
    {CaseLoop::Secondary, "Secondary"}}};

const modes::SlaveModeButton* SlaveButtonOf(SlaveMode mode) {
    for (const modes::SlaveModeButton& button : modes::SlaveModeButtons()) {
        if (button.Mode == mode) return &button;
    }
    return nullptr;
}

}  // namespace

bool IsSettingOption(const modes::OptionSwitch& option) {
    return option.Field != &RunOptions::Cascade && option.Field != &RunOptions::Integrator;
}

std::string_view SlaveModeName(SlaveMode mode) {
    const modes::SlaveModeButton* button = SlaveButtonOf(mode);
    return button ? button->Name : std::string_view();
}

std::optional<SlaveMode> SlaveModeNamed(std::string_view name) {
    for (const modes::SlaveModeButton& button : modes::SlaveModeButtons()) {
        if (button.Name == name) return button.Mode;
    }
    return std::nullopt;
}

std::string_view SlaveModeButton(SlaveMode mode) {
    const modes::SlaveModeButton* button = SlaveButtonOf(mode);
    return button ? button->Button : std::string_view();
}

std::string_view PrimaryModeName(PrimaryMode mode) {
    for (const modes::PrimaryModeButton& button : modes::PrimaryModeButtons()) {
        if (button.Mode == mode) return button.Name;
    }
    return {};
}

std::optional<PrimaryMode> PrimaryModeNamed(std::string_view name) {
    for (const modes::PrimaryModeButton& button : modes::PrimaryModeButtons()) {
        if (button.Name == name) return button.Mode;
    }
    return std::nullopt;
}

std::string_view LoopName(CaseLoop loop) {
    for (const auto& [value, text] : kLoops) {
        if (value == loop) return text;
    }
    return {};
}

std::optional<CaseLoop> LoopNamed(std::string_view name) {
    for (const auto& [value, text] : kLoops) {
        if (text == name) return value;
    }
    return std::nullopt;
}

}  // namespace veltrano::session
