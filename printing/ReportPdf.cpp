// Drawing the report page on a PDF writer and saving the PDF.
#include "ReportPdf.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include "FiguresPage.h"
#include "FileSave.h"
#include "ReportPage.h"
#include "ReportTexts.h"

namespace veltrano::printing {

namespace {

// A printer cannot print to the edge of the sheet; the PDF keeps a margin of the same kind,
// so the page looks as it does on paper.
constexpr double kPrintableMarginMm = 6.35;

// The page as PDF bytes, drawn into memory: the file save then needs only the bytes.
bool DrawReportPdf(QByteArray& pdf, const ReportSource& source, const std::string& dateText,
                   PrintProgress* progress) {
    QBuffer buffer(&pdf);
    if (!buffer.open(QIODevice::WriteOnly)) return false;
    QPdfWriter writer(&buffer);
    writer.setTitle("Control Loop Simulation");
    writer.setCreator("Veltrano");
    writer.setPageLayout(ReportPageLayoutFor(QLocale::system()));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    PaintReportPage(painter, source, dateText, progress);
    if (source.FiguresPage) {
        if (!writer.newPage()) return false;
        PaintFiguresPage(painter, source, dateText);
    }
    return painter.end();
}

QString ReasonText(const std::string& reason) {
    return QFile::decodeName(QByteArray::fromStdString(reason));
}

}  // namespace

QPageSize ReportPageSizeFor(const QLocale& locale) {
    return QPageSize(locale.measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                             : QPageSize::A4);
}

QPageLayout ReportPageLayoutFor(const QLocale& locale) {
    return QPageLayout(ReportPageSizeFor(locale), QPageLayout::Portrait,
                       QMarginsF(kPrintableMarginMm, kPrintableMarginMm, kPrintableMarginMm,
                                 kPrintableMarginMm),
                       QPageLayout::Millimeter);
}

bool WriteReportPdf(const QString& path, const ReportSource& source, QString* error) {
    return WriteReportPdf(path, source, ReportDateText(QDate::currentDate()), nullptr, error);
}

bool WriteReportPdf(const QString& path, const ReportSource& source, const std::string& dateText,
                    PrintProgress* progress, QString* error) {
    return WriteReportPdf(QFile::encodeName(path).toStdString(), source, dateText, progress, error);
}

bool WriteReportPdf(const std::string& path, const ReportSource& source, QString* error) {
    return WriteReportPdf(path, source, ReportDateText(QDate::currentDate()), nullptr, error);
}

bool WriteReportPdf(const std::string& path, const ReportSource& source,
                    const std::string& dateText, PrintProgress* progress, QString* error) {
    const auto fail = [error](const QString& reason) {
        if (error) *error = reason;
        return false;
    };
    if (!source.HasCases()) return fail(kNoCaseToReport);
    // The target is looked at first, so a folder or a pipe without a reader is refused
    // before the page is drawn.
    files::FileSave file(path);
    if (!file.Ok()) return fail(ReasonText(file.Error()));
    QByteArray pdf;
    if (!DrawReportPdf(pdf, source, dateText, progress)) return fail(kPdfNotStarted);
    if (!file.Write(std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size()))) ||
        !file.Commit())
        return fail(ReasonText(file.Error()));
    return true;
}

}  // namespace veltrano::printing
