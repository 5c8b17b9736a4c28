// The report page sent to one of the system's printers as a one-page colour document.
#pragma once

#include <string>

#include <QString>

#include "ReportSource.h"

namespace veltrano::printing {

class PrintProgress;

// Prints the page on the printer with this device name. Returns false with the reason in
// *error (when not null) when the printer is not available, does not accept the job or
// reports an error or an abort.
bool PrintReportOnPrinter(const QString& printerName, const ReportSource& source,
                          const std::string& dateText, PrintProgress* progress, QString* error);

}  // namespace veltrano::printing
