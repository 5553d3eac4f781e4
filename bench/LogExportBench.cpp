// korvelctl export and plot of a data log without the process around them:
// the CSV and the PNG written as korvelctl writes them (a temporary file
// synced and put in place) into a folder on disk, see BenchOutputFolder().

#include "bench/BenchLogs.h"
#include "files/DataLogReader.h"
#include "files/DroppedSamples.h"
#include "files/LogCsvWriter.h"
#include "graph/ColorTable.h"
#include "graph/GraphTable.h"
#include "logplot/LogGraphs.h"
#include "logplot/LogLoader.h"
#include "logplot/LogPicture.h"
#include "platform/FileIo.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>

namespace {

constexpr int kWidth = 1200;
constexpr int kHeight = 600;

void SetCounters(benchmark::State& state, std::int64_t lines, std::size_t heap) {
    using benchmark::Counter;
    state.counters["lines_per_second"] =
        Counter(static_cast<double>(lines), Counter::kIsIterationInvariantRate);
    state.counters["bytes_per_sample"] = static_cast<double>(heap) / static_cast<double>(lines);
}

// The most memory resident since the last call, after the one before was forgotten.
std::size_t PeakResident() {
    std::ifstream status("/proc/self/status");
    std::string key;
    std::size_t kb = 0;
    while (status >> key) {
        if (key == "VmHWM:") {
            status >> kb;
            break;
        }
    }
    return kb * 1024;
}
// Memory freed by the runs before (another log's, an earlier iteration's) is
// given back first, so that the peak is this run's own.
void ForgetPeak() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}
std::size_t Resident() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// A temporary folder in BenchOutputFolder(), for the files a benchmark writes.
QTemporaryDir& OutputFolder() {
    static QTemporaryDir folder(BenchOutputFolder() + QStringLiteral("/korvel-bench-XXXXXX"));
    return folder;
}

// Both readings of the log and the CSV written. Counter bytes_per_sample: the
// most memory resident during the export above what was before, over the
// samples: what does not grow with the log costs less a sample the longer it is.
void BM_ExportCsv(benchmark::State& state) {
    const std::int64_t lines = state.range(0);
    const QString path = BenchLogs::Instance().LogOf(lines);
    if (path.isEmpty() || !OutputFolder().isValid()) {
        state.SkipWithError("cannot write the log or the output folder");
        return;
    }
    const ParamTable table;
    const QString csvPath = OutputFolder().filePath(QStringLiteral("log.csv"));
    std::size_t heap = 0;
    for (auto _ : state) {
        ForgetPeak();
        const std::size_t before = Resident();
        DataLogReader first(table);
        DroppedSamples dropped;
        first.SetSampleSink(&dropped);
        if (!first.Read(path)) {
            state.SkipWithError(first.LastError().toStdString().c_str());
            return;
        }
        const DataLogContents contents = first.TakeContents();
        QString error;
        const file_io::Failure failed = file_io::WriteOutput(csvPath, [&](QIODevice& out) {
            DataLogReader again(table);
            return LogCsvWriter::Export(again, contents, out, error) ==
                   LogCsvWriter::Result::Written;
        });
        if (failed) {
            state.SkipWithError(("export failed: " + error + failed.reason).toStdString().c_str());
            return;
        }
        const std::size_t most = PeakResident();
        heap = most > before ? most - before : 0;
    }
    QFile::remove(csvPath);
    SetCounters(state, lines, heap);
}
BENCHMARK(BM_ExportCsv)->Arg(86400)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reading the last run with its summaries, the default graphs painted into
// the default picture, encoded and written. Counters: bytes_per_sample, the
// heap the log and its summaries hold per sample; resident_bytes, the most
// memory resident during it (the least of the iterations: what an earlier
// one left in the allocator counts too); resident_added_bytes, how much of
// it came during it.
void BM_PlotLog(benchmark::State& state) {
    const std::int64_t lines = state.range(0);
    const QString path = BenchLogs::Instance().LogOf(lines);
    if (path.isEmpty() || !OutputFolder().isValid()) {
        state.SkipWithError("cannot write the log or the output folder");
        return;
    }
    const ParamTable table;
    const GraphTable graphs;
    const ColorTable colours;
    const QString pngPath = OutputFolder().filePath(QStringLiteral("log.png"));
    std::size_t heap = 0;
    std::size_t resident = 0;
    std::size_t added = 0;
    for (auto _ : state) {
        ForgetPeak();
        const std::size_t start = Resident();
        const std::size_t before = HeapInUse();
        LogLoader::Result log = LogLoader::Load(path, table, 1);
        if (!log.ok) {
            state.SkipWithError(log.error.toStdString().c_str());
            return;
        }
        state.PauseTiming();
        heap = HeapInUse() - before;
        state.ResumeTiming();
        const LogRun& run = log.contents->runs[static_cast<std::size_t>(log.run)];
        const LogGraphs shown = LogGraphs::Of(run, graphs, table);
        const QImage picture = PaintGraphPicture(
            shown.Scene(colours, shown.TimeBar(), kWidth, kHeight, true), *log.traces);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        if (file_io::WriteOutput(pngPath,
                                 [&png](QIODevice& out) { return out.write(png) == png.size(); })) {
            state.SkipWithError("cannot write the picture");
            return;
        }
        // The threads of one iteration leave memory in the allocator's arenas
        // that the next one starts with: the least peak is the plot's own.
        const std::size_t peak = PeakResident();
        resident = resident == 0 ? peak : std::min(resident, peak);
        added = added == 0 ? peak - start : std::min(added, peak - start);
    }
    QFile::remove(pngPath);
    SetCounters(state, lines, heap);
    state.counters["resident_bytes"] = static_cast<double>(resident);
    state.counters["resident_added_bytes"] = static_cast<double>(added);
}
BENCHMARK(BM_PlotLog)->Arg(86400)->Arg(10000000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
