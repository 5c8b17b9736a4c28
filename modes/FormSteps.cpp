// Small steps over many controls at once, shared by the mode procedures.
#include "OperatingModes.h"

namespace veltrano::modes {

void OperatingModes::SetVisibleAll(std::span<const std::string_view> names, bool visible) {
    for (std::string_view name : names) form_.SetVisible(name, visible);
}

void OperatingModes::SetVisibleAll(std::initializer_list<std::string_view> names, bool visible) {
    SetVisibleAll(std::span<const std::string_view>(names.begin(), names.size()), visible);
}

void OperatingModes::SetEnabledAll(std::initializer_list<std::string_view> names, bool enabled) {
    for (std::string_view name : names) form_.SetEnabled(name, enabled);
}

}  // namespace veltrano::modes
