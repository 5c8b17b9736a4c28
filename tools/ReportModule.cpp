// The report module: the printed report drawn by the printing library on a PDF, with Qt's GUI
// layer started on the offscreen platform for the fonts and the PDF writer.
#include "ReportModule.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include <QGuiApplication>
#include <QString>

#include "ReportPdf.h"
#include "ReportSource.h"

namespace {

// Standard error carries the tool's own one-line messages: Qt's notes about its
// environment (no runtime folder and the like) are left out, its critical errors are not.
void KeepOnlyCriticalQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "veltrano-sim: %s\n", qPrintable(message));
}

void Tell(const std::string& reason, char* error, std::size_t errorSize) {
    if (error == nullptr || errorSize == 0) return;
    const std::size_t length = std::min(reason.size(), errorSize - 1);
    std::memcpy(error, reason.data(), length);
    error[length] = '\0';
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int veltrano_sim_write_report(
    const char* path, const veltrano::SimulationState* state, int cascade, int figuresPage,
    double settlingBand, std::size_t stateSize, char* error, std::size_t errorSize) {
    if (stateSize != sizeof(veltrano::SimulationState)) {
        Tell("the report module belongs to another build of the program", error, errorSize);
        return 0;
    }
    // No display is needed or wanted: the offscreen platform has the fonts and the painter.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QtMessageHandler previous = qInstallMessageHandler(KeepOnlyCriticalQtMessages);
    int argc = 1;
    char name[] = "veltrano-sim";
    char* argv[] = {name, nullptr};
    QString reason;
    bool written = false;
    {
        const QGuiApplication gui(argc, argv);
        veltrano::printing::ReportSource source =
            veltrano::printing::ReportSourceOf(*state, cascade != 0);
        source.FiguresPage = figuresPage != 0;
        source.SettlingBand = settlingBand;
        written = veltrano::printing::WriteReportPdf(std::string(path), source, &reason);
    }
    qInstallMessageHandler(previous);
    if (!written) Tell(reason.toStdString(), error, errorSize);
    return written ? 1 : 0;
}
