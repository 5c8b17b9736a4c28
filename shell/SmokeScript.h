// The smoke test's driver: when VELTRANO_SMOKE_SCRIPT is set, the program plays the keys it
// names into its own window after start-up. Without the variable nothing happens.
#pragma once

class QWidget;

namespace veltrano::shell {

// The script starts when the window is shown and active; it is a list of steps separated
// by ';':
//   wait <milliseconds>    pause
//   key <sequence>         a key press and release, e.g. "key Alt+R", into the focused
//                          widget or the modal box that is open
//   type <text>            the characters of the text, one key each
//   focus <object name>    moves the focus to a control, as the Tab key does
//   trigger <object name>  chooses a menu item
//   report <file>          write the response chart's place on the screen into the file:
//                          "chart <x> <y> <width> <height>" in screen pixels
//   quit                   end the program
// Returns false when the variable is unset or the script cannot be read.
bool StartSmokeScript(QWidget& window);

}  // namespace veltrano::shell
