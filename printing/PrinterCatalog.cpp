// The system's printers through Qt's print support (CUPS on Linux).
#include "PrinterCatalog.h"

#include <QPrinterInfo>

namespace veltrano::printing {

QStringList SystemPrinterCatalog::DeviceNames() const {
    QStringList names;
    for (const QPrinterInfo& printer : QPrinterInfo::availablePrinters())
        names.append(printer.printerName());
    return names;
}

}  // namespace veltrano::printing
