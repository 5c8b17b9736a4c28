// The fonts of the window design and their stand-ins where the named faces are missing.
#pragma once

#include <QFont>

namespace veltrano::shell {

// Maps "MS Sans Serif", "Times New Roman" and "Arial" to installed look-alikes; idempotent.
void InstallFontSubstitutes();

QFont WindowFont();        // "MS Sans Serif" 8.25 bold
QFont TimesFont();         // "Times New Roman" 8.25 bold
QFont ArialFont();         // "Arial" 8.25 bold
QFont ArialLargeFont();    // "Arial" 12 bold

}  // namespace veltrano::shell
