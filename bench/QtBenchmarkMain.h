// The main function of a benchmark program that needs a Qt application: offscreen unless a
// platform is chosen, then Google Benchmark's usual start.
#pragma once

#include <benchmark/benchmark.h>

#include <QtGlobal>

namespace veltrano::bench {

// Application is QGuiApplication for painting only, QApplication where widgets are made.
template <typename Application>
int RunQtBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace veltrano::bench
