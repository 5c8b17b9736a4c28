// The three File menu commands of printing: Print, Save Report as PDF, Export Cases as CSV.
#pragma once

#include <functional>

#include <QWidget>

#include "PrinterCatalog.h"
#include "PrinterChoice.h"
#include "ReportSeams.h"
#include "ReportSource.h"

namespace veltrano::printing {

// What the main window lends the commands. The window owns everything pointed to.
struct ReportContext {
    // Read when the page is drawn, so a Run or Reset made while the printer dialog waits
    // is what gets printed.
    std::function<ReportSource()> Source;
    // The main window: parent of the printer dialog. When it is closed or destroyed while
    // the dialog waits, the print ends and touches nothing the window owns. May be null.
    QWidget* Window = nullptr;
    PrinterChoice* Printer = nullptr;          // SelectedPrinterName and the current printer
    PrintProgress* Progress = nullptr;         // fraPrinter; may be null
    ReportNotices* Notices = nullptr;          // may be null: then nothing is said
    SaveFileChooser* Files = nullptr;          // for the PDF and the CSV path
    const PrinterCatalog* Printers = nullptr;  // null: the system's spooler
};

// mnuFilePrint "&Print". Nothing at all when no case is stored. Otherwise shows the
// progress panel, lets the learner choose the printer (frmPrSelect, window kept
// responsive), prints the one-page report on the chosen printer and hides the panel.
// No printer installed, no printer chosen, or a printer that fails: a notice, nothing printed.
// Chosen again while its dialog waits: that dialog comes to the front, nothing else.
void PrintReport(const ReportContext& context);

// mnuFileSavePdf "Save Report as PDF...": the same page as a PDF file chosen in a file
// dialog. No case: a notice and no dialog. Cancelled: nothing. Not writable: a notice.
void SaveReportAsPdf(const ReportContext& context);

// mnuFileSavePdfFigures "Save Report with Figures as PDF...": the same PDF with a second
// page, the case figures at the source's settling band.
void SaveReportWithFiguresAsPdf(const ReportContext& context);

// mnuFileExportCsv "Export Cases as CSV...": every stored case's time, measurement and
// output series. No case: a notice and no dialog. Cancelled: nothing. Not writable: a notice.
void ExportCasesAsCsv(const ReportContext& context);

}  // namespace veltrano::printing
