#include "bench/BenchSample.h"
#include "files/DataLog.h"
#include "model/DataSample.h"
#include "parameters/ParamTable.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// One data line formatted, written and synced to disk. The folder is the
// system's temporary folder unless TMPDIR names another (a tmpfs syncs for free).
void BM_WriteLogLineSynced(benchmark::State& state) {
    QTemporaryDir dir;
    ParamTable table;
    DataLog log;
    if (!dir.isValid() || !log.Open(dir.filePath("bench.txt"), table)) {
        state.SkipWithError("cannot open the log");
        return;
    }
    DataSample sample = BenchSample();
    for (auto _ : state) {
        if (!log.WriteLogLine(sample)) {
            state.SkipWithError("write failed");
            break;
        }
        ++sample.Time;
    }
}
BENCHMARK(BM_WriteLogLineSynced)->UseRealTime();

// The line alone, as korvelctl prints it.
void BM_FormatLogLine(benchmark::State& state) {
    ParamTable table;
    const DataSample sample = BenchSample();
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatLogLine(sample, table));
}
BENCHMARK(BM_FormatLogLine);

}  // namespace

BENCHMARK_MAIN();
