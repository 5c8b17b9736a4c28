// The remembered printer choice: its start value, the row to select, making it current.
#include "PrinterChoice.h"

#include <QPrinterInfo>

namespace veltrano::printing {

PrinterChoice RememberSystemPrinter() {
    const QString name = QPrinterInfo::defaultPrinterName();
    return PrinterChoice{name, name};
}

int RememberedRow(const QStringList& deviceNames, const QString& selectedPrinterName) {
    int row = -1;
    for (int i = 0; i < deviceNames.size(); ++i)
        if (deviceNames[i] == selectedPrinterName) row = i;
    return row;
}

void MakeChosenPrinterCurrent(const QStringList& deviceNames, PrinterChoice& choice) {
    for (const QString& name : deviceNames) {
        if (name == choice.SelectedPrinterName) {
            choice.CurrentPrinterName = name;
            return;
        }
    }
}

}  // namespace veltrano::printing
