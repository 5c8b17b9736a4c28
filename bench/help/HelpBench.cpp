// The cost of --print and of the viewer's page as a topic grows: an ordered list, a paragraph
// wrapped by hand over many lines, and (the baseline) the same words on one line. Each is
// fitted to a line (Complexity oN); a small RMS says the cost grows in proportion. The list
// is also printed past the limits of the format, as --print's own stage, to show it keeps the
// same slope there.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>

#include "QtBenchmarkMain.h"
#include "HelpCommands.h"
#include "HelpFile.h"
#include "HelpLimits.h"
#include "TopicPage.h"
#include "TopicText.h"

namespace veltrano::help {
namespace {

// An ordered list of n items, in lists of as many items as one list may hold.
QString LongList(int items) {
    QString text;
    for (int i = 0; i < items; ++i) {
        if (i > 0 && i % limits::kMaxListItems == 0) text += QStringLiteral("\n***\n\n");
        text += QStringLiteral("%1. item number %2 of the list\n").arg(i % limits::kMaxListItems + 1).arg(i);
    }
    return text;
}

QString WrappedParagraph(int lines) {
    QString text;
    for (int i = 0; i < lines; ++i) text += QStringLiteral("words of a paragraph wrapped by hand %1\n").arg(i);
    return text;
}

QString OneLine(int lines) {
    QString text = WrappedParagraph(lines);
    text.replace(u'\n', u' ');
    return text;
}

// --print as the command runs it: read the file, check it, print the topic.
void PrintBench(benchmark::State& state, QString (*body)(int)) {
    const int n = int(state.range(0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Bench.hlp"));
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(HelpFile::Serialize({{20, QStringLiteral("Long"), body(n)}}).toUtf8());
    }
    for (auto _ : state) {
        QString out, err;
        QTextStream outStream(&out), errStream(&err);
        if (PrintTopic(QStringLiteral("20"), path, outStream, errStream) != kExitOk)
            state.SkipWithError(qPrintable(err));
        benchmark::DoNotOptimize(out.size());
    }
    state.SetComplexityN(n);
}

// The viewer's page: the topic's HTML read and laid out at a window's width.
void PageBench(benchmark::State& state, QString (*body)(int)) {
    const int n = int(state.range(0));
    const HelpTopic topic{20, QStringLiteral("Long"), body(n)};
    TopicPage page;
    page.resize(900, 700);
    for (auto _ : state) {
        page.setHtml(TopicHtml(topic));
        benchmark::DoNotOptimize(page.document()->documentLayout()->documentSize());
    }
    state.SetComplexityN(n);
}

void BM_PrintList(benchmark::State& state) { PrintBench(state, LongList); }
void BM_PrintWrappedParagraph(benchmark::State& state) { PrintBench(state, WrappedParagraph); }
void BM_PrintOneLineBaseline(benchmark::State& state) { PrintBench(state, OneLine); }
void BM_PageList(benchmark::State& state) { PageBench(state, LongList); }
void BM_PageWrappedParagraph(benchmark::State& state) { PageBench(state, WrappedParagraph); }
void BM_PageOneLineBaseline(benchmark::State& state) { PageBench(state, OneLine); }

// --print's rendering of one list far past the limit of items, as in the report of a list
// of 16,000 items that once took 11 s.
void BM_PlainTextOfOneListPastTheLimit(benchmark::State& state) {
    const int n = int(state.range(0));
    QString text;
    for (int i = 0; i < n; ++i) text += QStringLiteral("%1. item number %1 of the list\n").arg(i + 1);
    for (auto _ : state) benchmark::DoNotOptimize(MarkdownPlainText(text).size());
    state.SetComplexityN(n);
}

// Sizes up to the limits: 5000 list items in a topic; 5000 lines of 40 bytes in 256 KiB.
BENCHMARK(BM_PrintList)->RangeMultiplier(2)->Range(625, 5000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintWrappedParagraph)->RangeMultiplier(2)->Range(625, 5000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintOneLineBaseline)->RangeMultiplier(2)->Range(625, 5000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageList)->RangeMultiplier(2)->Range(625, 5000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageWrappedParagraph)->RangeMultiplier(2)->Range(625, 5000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageOneLineBaseline)->RangeMultiplier(2)->Range(625, 5000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTextOfOneListPastTheLimit)->RangeMultiplier(2)->Range(2000, 16000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace veltrano::help

int main(int argc, char** argv) { return veltrano::bench::RunQtBenchmarks<QApplication>(argc, argv); }
