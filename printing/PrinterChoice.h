// The remembered printer choice and the printer the next report goes to.
#pragma once

#include <QString>
#include <QStringList>

namespace veltrano::printing {

// Owned by the main window for the life of the program.
struct PrinterChoice {
    // The last confirmed choice; the dialog opens with it selected.
    QString SelectedPrinterName;
    // The current printer: the one the next page is printed on. Empty when there is none.
    QString CurrentPrinterName;
};

// At window load: both names are the system's current (default) printer.
PrinterChoice RememberSystemPrinter();

// The row of the list to select for the remembered name: the last row with that name, or -1.
int RememberedRow(const QStringList& deviceNames, const QString& selectedPrinterName);

// After OK: the first printer named SelectedPrinterName becomes current; when none has
// that name the current printer stays as it was.
void MakeChosenPrinterCurrent(const QStringList& deviceNames, PrinterChoice& choice);

}  // namespace veltrano::printing
