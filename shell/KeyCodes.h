// The character code that a key press delivers to an entry box's key filter.
#pragma once

#include <QKeyEvent>
#include <optional>

namespace veltrano::shell {

// 13 for Enter or Return, 8 for Backspace, the code of a printable character the box would
// insert. No code for keys that move, delete, navigate or command (arrows, Delete, Home,
// End, Tab, Escape, Ctrl shortcuts such as Ctrl+C or Ctrl+V): those reach the box untouched.
std::optional<int> KeyAsciiOf(const QKeyEvent& event);

}  // namespace veltrano::shell
