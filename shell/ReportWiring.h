// The window's side of the File menu's print commands: what it lends the report, the PDF
// and the CSV export, and the hooks that call them.
#pragma once

#include "FileDialogChooser.h"
#include "ReportCommands.h"
#include "ReportSeams.h"

namespace veltrano::shell {

class frmSimMain;

// Sets the window's File hooks (PrintReport, PreviewReport, SaveReportPdf,
// SaveReportFiguresPdf, ExportCasesCsv) to the printing commands, with the progress panel,
// the notice seam and a file dialog over the window.
class ReportWiring {
public:
    explicit ReportWiring(frmSimMain& window);
    ReportWiring(const ReportWiring&) = delete;
    ReportWiring& operator=(const ReportWiring&) = delete;

    // The state of the window at the moment of a command.
    printing::ReportContext Context();

private:
    frmSimMain& window_;
    printing::ProgressFunctions progress_;
    printing::NoticeFunction notices_;
    printing::FileDialogChooser files_;
};

}  // namespace veltrano::shell
