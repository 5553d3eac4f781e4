#include "tools/PlotCommand.h"

#include "graph/LogGraphs.h"
#include "graph/LogLoader.h"
#include "graph/LogPicture.h"
#include "platform/OutputFile.h"
#include "tools/ConsoleText.h"
#include "tools/CtlArguments.h"
#include "tools/LogInput.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;

// The first sample at or after `seconds` into the run.
std::int64_t SampleAt(const CLogRun& run, double seconds) {
    std::int64_t lo = 0;
    std::int64_t hi = run.Samples();
    while (lo < hi) {
        const std::int64_t mid = lo + (hi - lo) / 2;
        if (run.Time(mid) < seconds)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

// Only the graphs asked for stay shown; the first of them becomes current.
void KeepGraphs(LogGraphs& graphs, const QList<int>& wanted) {
    if (wanted.isEmpty())
        return;
    graphs.current = -1;
    for (int j = 0; j < LogGraphs::kGraphCount; ++j) {
        if (!wanted.contains(j))
            graphs.graphs[j].Show = 0;
        else if (graphs.graphs[j].Show != 0 && graphs.current < 0)
            graphs.current = j;
    }
}

}  // namespace

int RunPlot(const CtlArguments& a) {
    const StoredView stored = StoredView::Read();
    LogLoader::Result log = LogLoader::Load(a.file, stored.table, stored.period);
    if (!log.ok) {
        console::Err(log.error);
        return kFailed;
    }
    ReportSkippedLines(*log.contents);
    const CLogRun& run = log.contents->runs[static_cast<std::size_t>(log.run)];
    LogGraphs graphs = LogGraphs::Of(run, stored.graphs, stored.table);
    KeepGraphs(graphs, a.graphs);
    const std::int64_t first = a.fromSeconds ? SampleAt(run, *a.fromSeconds) : 0;
    // --to names the last second drawn: the samples up to and including it.
    const std::int64_t end =
        a.toSeconds ? SampleAt(run, std::nextafter(*a.toSeconds, 1e300)) : run.Samples();
    if (end - first < 2) {
        console::Err(
            QStringLiteral("%1: fewer than two samples in the time asked for").arg(a.file));
        return kFailed;
    }
    const GraphScene scene =
        graphs.Scene(stored.colours, graphs.TimeBar(first, end), a.width, a.height, true);
    const QImage picture = PaintGraphPicture(scene, *log.traces);
    if (picture.isNull()) {
        console::Err(
            QStringLiteral("Error write %1: the picture could not be drawn").arg(a.pngFile));
        return kFailed;
    }
    // Encoded first, so that the encoder never meets a failed write.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) {
        console::Err(
            QStringLiteral("Error write %1: the picture could not be encoded").arg(a.pngFile));
        return kFailed;
    }
    const OutputFailure failed =
        WriteOutputFile(a.pngFile, [&png](QIODevice& out) { return out.write(png) == png.size(); });
    if (failed) {
        const QString words = failed.stage == OutputFailure::Stage::Open
                                  ? QStringLiteral("Error open %1: %2")
                                  : QStringLiteral("Error write %1: %2");
        console::Err(words.arg(a.pngFile, failed.reason));
        return kFailed;
    }
    return kOk;
}
