// The print command's wait for the printer choice, with the window kept responsive.
#pragma once

#include <QWidget>

#include "PrinterCatalog.h"
#include "PrinterChoice.h"

namespace veltrano::printing {

enum class ChoiceOutcome {
    Chosen,     // OK was pressed; the choice is stored and made current
    Abandoned,  // the window was closed or the program is ending; nothing is stored
};

// Opens frmPrSelect (without making it modal) over window, lets window events run until
// OK is pressed, then stores SelectedPrinterName and makes the first printer of that name
// current. The wait also ends when window is hidden, closed or destroyed, or when the
// application quits; then choice is not touched, since it may belong to the closed window.
// window may be null (the dialog then has no parent).
ChoiceOutcome ChoosePrinter(QWidget* window, const PrinterCatalog& printers, PrinterChoice& choice);

// While one print waits for its choice the window stays usable, so Print can be chosen
// again: then the waiting dialog comes to the front and true is returned, so that one OK
// prints one page. window may be null (any printer dialog of the application counts).
bool RaiseWaitingPrinterDialog(QWidget* window);

}  // namespace veltrano::printing
