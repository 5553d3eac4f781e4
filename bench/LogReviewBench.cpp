// A recorded data log in the review window and in korvelctl plot: reading it
// with the summaries its graphs draw from, and the graph view's first picture.

#include "bench/BenchLogs.h"
#include "graph/ColorTable.h"
#include "graph/GraphTable.h"
#include "logplot/LogGraphs.h"
#include "logplot/LogLoader.h"
#include "logplot/LogPicture.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 600;

// What opening a log costs before the window shows it: the reading, the
// graphs' summaries, the graphs and the first full paint. Counter: the heap
// the log and its summaries hold per sample (the picture, the size of the
// view whatever the log, left out).
void BM_OpenLog(benchmark::State& state) {
    const std::int64_t lines = state.range(0);
    const QString path = BenchLogs::Instance().LogOf(lines);
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the log");
        return;
    }
    const ParamTable table;
    const GraphTable graphs;
    const ColorTable colours;
    std::size_t heap = 0;
    std::int64_t samples = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        LogLoader::Result log = LogLoader::Load(path, table, 1);
        if (!log.ok) {
            state.SkipWithError(log.error.toStdString().c_str());
            return;
        }
        state.PauseTiming();
        heap = HeapInUse() - before;
        samples = log.contents->Samples();
        state.ResumeTiming();
        const LogRun& run = log.contents->runs[static_cast<std::size_t>(log.run)];
        const LogGraphs shown = LogGraphs::Of(run, graphs, table);
        const QImage picture = PaintGraphPicture(
            shown.Scene(colours, shown.TimeBar(), kWidth, kHeight, true), *log.traces);
        benchmark::DoNotOptimize(picture.constBits());
    }
    if (samples != lines) {
        state.SkipWithError("not every line was read");
        return;
    }
    state.counters["bytes_per_sample"] = static_cast<double>(heap) / static_cast<double>(samples);
}
BENCHMARK(BM_OpenLog)->Arg(86400)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// korvelctl plot of a week at 1 s without the process around it: reading,
// drawing, the PNG encoded in memory.
void BM_PlotWeek(benchmark::State& state) {
    const std::int64_t lines = 7 * 24 * 3600;
    const QString path = BenchLogs::Instance().LogOf(lines);
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the log");
        return;
    }
    const ParamTable table;
    const GraphTable graphs;
    const ColorTable colours;
    for (auto _ : state) {
        LogLoader::Result log = LogLoader::Load(path, table, 1);
        if (!log.ok) {
            state.SkipWithError(log.error.toStdString().c_str());
            return;
        }
        const LogRun& run = log.contents->runs[static_cast<std::size_t>(log.run)];
        const LogGraphs shown = LogGraphs::Of(run, graphs, table);
        const QImage picture = PaintGraphPicture(
            shown.Scene(colours, shown.TimeBar(), kWidth, kHeight, true), *log.traces);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        picture.save(&png, "PNG");
        benchmark::DoNotOptimize(png.size());
    }
}
BENCHMARK(BM_PlotWeek)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
