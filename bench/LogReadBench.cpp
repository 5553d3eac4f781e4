#include "bench/BenchLogs.h"
#include "files/DataLogReader.h"
#include "parameters/ParamTable.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Reads a whole log of N lines of the default table (eight columns). Counters:
// lines read a second, seconds a line, and the heap the read contents hold
// per sample (with the reader's own count of its storage beside it).
void BM_ReadLog(benchmark::State& state) {
    const std::int64_t lines = state.range(0);
    const QString path = BenchLogs::Instance().LogOf(lines);
    if (path.isEmpty()) {
        state.SkipWithError("cannot write the log");
        return;
    }
    const ParamTable table;
    std::size_t heap = 0;
    std::size_t counted = 0;
    std::int64_t samples = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        DataLogReader reader(table);
        if (!reader.Read(path)) {
            state.SkipWithError(reader.LastError().toStdString().c_str());
            return;
        }
        state.PauseTiming();
        heap = HeapInUse() - before;
        counted = reader.Contents().MemoryBytes();
        samples = reader.Contents().Samples();
        state.ResumeTiming();
    }
    if (samples != lines) {
        state.SkipWithError("not every line was read");
        return;
    }
    using benchmark::Counter;
    state.counters["lines_per_second"] =
        Counter(static_cast<double>(lines), Counter::kIsIterationInvariantRate);
    state.counters["seconds_per_line"] =
        Counter(static_cast<double>(lines), Counter::kIsIterationInvariantRate | Counter::kInvert);
    state.counters["bytes_per_sample"] = static_cast<double>(heap) / static_cast<double>(samples);
    state.counters["counted_bytes_per_sample"] =
        static_cast<double>(counted) / static_cast<double>(samples);
}
BENCHMARK(BM_ReadLog)->Arg(86400)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
