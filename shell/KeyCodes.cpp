// Key codes: the same characters that the line edit itself would insert.
#include "KeyCodes.h"

namespace veltrano::shell {

std::optional<int> KeyAsciiOf(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    default:
        break;
    }
    // Ctrl and Ctrl+Shift make shortcuts; AltGr (Ctrl+Alt) still types characters.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return std::nullopt;
    const QString text = event.text();
    if (text.isEmpty() || !text.at(0).isPrint()) return std::nullopt;
    return static_cast<int>(text.toUcs4().value(0));
}

}  // namespace veltrano::shell
