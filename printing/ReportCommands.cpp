// The print command's order of work and the two file exports around the report page.
#include "ReportCommands.h"

#include <QDate>
#include <QPointer>

#include "CasesCsv.h"
#include "PrinterJob.h"
#include "PrinterWait.h"
#include "ReportPage.h"
#include "ReportPdf.h"
#include "ReportTexts.h"

namespace veltrano::printing {

namespace {

ReportSource SourceOf(const ReportContext& context) {
    return context.Source ? context.Source() : ReportSource{};
}

void Tell(const ReportContext& context, const QString& text) {
    if (context.Notices) context.Notices->Notice(text);
}

QString ChoosePath(const ReportContext& context, const QString& caption, const QString& name,
                   const QString& filter) {
    return context.Files ? context.Files->ChooseSaveFile(caption, name, filter) : QString();
}

}  // namespace

void PrintReport(const ReportContext& context) {
    if (!SourceOf(context).HasCases() || !context.Printer) return;
    if (RaiseWaitingPrinterDialog(context.Window)) return;

    const QPointer<QWidget> window(context.Window);
    const bool hadWindow = context.Window != nullptr;
    if (context.Progress) context.Progress->Begin();

    const SystemPrinterCatalog systemPrinters;
    const PrinterCatalog& printers = context.Printers ? *context.Printers : systemPrinters;
    const ChoiceOutcome outcome = ChoosePrinter(context.Window, printers, *context.Printer);
    if (hadWindow && !window) return;  // the window and all it lent are gone
    const auto finish = [&context] {
        if (context.Progress) context.Progress->End();
    };
    if (outcome == ChoiceOutcome::Abandoned) return finish();

    // The learner may have run or reset while the dialog was open: print what is there now.
    const ReportSource source = SourceOf(context);
    if (!source.HasCases()) return finish();

    const QString printerName = context.Printer->CurrentPrinterName;
    if (printers.DeviceNames().isEmpty()) {
        finish();
        return Tell(context, kNoPrinterInstalled);
    }
    if (printerName.isEmpty()) {
        finish();
        return Tell(context, kNoPrinterSelected);
    }
    QString error;
    const bool printed = PrintReportOnPrinter(printerName, source,
                                              ReportDateText(QDate::currentDate()),
                                              context.Progress, &error);
    finish();
    if (!printed) Tell(context, kPrinterFailed.arg(printerName, error));
}

namespace {

void SavePdf(const ReportContext& context, bool figuresPage) {
    if (!SourceOf(context).HasCases()) return Tell(context, kNoCaseToReport);
    const QString path =
        ChoosePath(context, figuresPage ? "Save Report with Figures as PDF" : "Save Report as PDF",
                   figuresPage ? "Veltrano report with figures.pdf" : "Veltrano report.pdf",
                   "PDF files (*.pdf)");
    if (path.isEmpty()) return;
    ReportSource source = SourceOf(context);
    if (!source.HasCases()) return Tell(context, kNoCaseToReport);
    source.FiguresPage = figuresPage;

    if (context.Progress) context.Progress->Begin();
    QString error;
    const bool written = WriteReportPdf(path, source, ReportDateText(QDate::currentDate()),
                                        context.Progress, &error);
    if (context.Progress) context.Progress->End();
    if (!written) Tell(context, kPdfNotWritten.arg(path, error));
}

}  // namespace

void SaveReportAsPdf(const ReportContext& context) { SavePdf(context, false); }

void SaveReportWithFiguresAsPdf(const ReportContext& context) { SavePdf(context, true); }

void ExportCasesAsCsv(const ReportContext& context) {
    if (!SourceOf(context).HasCases()) return Tell(context, kNoCaseToExport);
    const QString path = ChoosePath(context, "Export Cases as CSV", "Veltrano cases.csv",
                                    "CSV files (*.csv)");
    if (path.isEmpty()) return;
    const ReportSource source = SourceOf(context);
    if (!source.HasCases()) return Tell(context, kNoCaseToExport);

    QString error;
    if (!WriteCasesCsv(path, source, &error)) Tell(context, kCsvNotWritten.arg(path, error));
}

}  // namespace veltrano::printing
