// Where the program keeps the learner's settings between sessions.
#pragma once

namespace veltrano::shell {

// The QSettings organisation and application name: the Display menu's choices and the recent
// files live in the one settings file under it.
inline constexpr char kSettingsName[] = "Veltrano";

}  // namespace veltrano::shell
