// The cost of the one-page report for four 6000-step cases: written as a PDF file, drawn
// into a PDF in memory, and (the baseline) drawn on the recording surface without any device.
#include <memory>

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "QtBenchmarkMain.h"
#include "PainterSurface.h"
#include "RecordingSurface.h"
#include "ReportPage.h"
#include "ReportPdf.h"
#include "RunDriver.h"
#include "SimulationState.h"
#include "StartValues.h"

namespace veltrano::printing {
namespace {

// Four single-loop runs of 6000 steps filed by the engine, as after four Run presses.
const SimulationState& FourLongCases() {
    static const std::unique_ptr<SimulationState> state = [] {
        auto s = std::make_unique<SimulationState>();
        s->Parameters = entry::StartUpParameters();
        s->Timeline.StepCount = 6000;
        RunOptions options;
        for (int run = 0; run < 4; ++run) {
            s->Parameters.ContGain = 0.5 + 0.5 * run;
            RunCase(*s, options);
        }
        return s;
    }();
    return *state;
}

void BM_ReportOnRecordingSurface(benchmark::State& bench) {
    const ReportSource source = ReportSourceOf(FourLongCases(), false);
    for (auto _ : bench) {
        charts::RecordingSurface page(4800, 6800);
        DrawReportPage(page, source, "20/12/2026", nullptr);
        benchmark::DoNotOptimize(page.operations().size());
    }
}
BENCHMARK(BM_ReportOnRecordingSurface)->Unit(benchmark::kMillisecond);

void BM_ReportIntoPdfInMemory(benchmark::State& bench) {
    const ReportSource source = ReportSourceOf(FourLongCases(), false);
    for (auto _ : bench) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageSize(ReportPageSizeFor(QLocale::system()));
        QPainter painter(&writer);
        {
            painter::PainterSurface page(painter);
            page.setAntialiased(true);
            DrawReportPage(page, source, "20/12/2026", nullptr);
        }
        painter.end();
        bench.counters["bytes"] = static_cast<double>(buffer.size());
    }
}
BENCHMARK(BM_ReportIntoPdfInMemory)->Unit(benchmark::kMillisecond);

void BM_WriteReportPdf(benchmark::State& bench) {
    const ReportSource source = ReportSourceOf(FourLongCases(), false);
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    for (auto _ : bench) {
        QString error;
        if (!WriteReportPdf(path, source, &error)) bench.SkipWithError(qPrintable(error));
    }
}
BENCHMARK(BM_WriteReportPdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltrano::printing

int main(int argc, char** argv) { return veltrano::bench::RunQtBenchmarks<QGuiApplication>(argc, argv); }
