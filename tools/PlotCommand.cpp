#include "tools/PlotCommand.h"

#include "logplot/LogGraphs.h"
#include "logplot/LogLoader.h"
#include "logplot/LogPicture.h"
#include "overlay/OverlayModel.h"
#include "tools/ConsoleText.h"
#include "tools/CtlArguments.h"
#include "tools/LogInput.h"
#include "tools/OutputBytes.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>

#include <algorithm>

namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;

// The first sample at or after `seconds` into the run.
std::int64_t SampleAt(const LogRun& run, double seconds) {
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
    // Stays -1 if none of the wanted graphs is shown; asking for a graph that the settings hide
    // does not show it.
    graphs.current = -1;
    for (int j = 0; j < LogGraphs::kGraphCount; ++j) {
        if (!wanted.contains(j))
            graphs.graphs[j].Show = 0;
        else if (graphs.graphs[j].Show != 0 && graphs.current < 0)
            graphs.current = j;
    }
}

// The reference, the marks and the rates the arguments ask for; false when a
// file cannot be read (the message is out then).
bool AddOverlay(const CtlArguments& a, const StoredView& stored, OverlayModel& overlay) {
    if (!a.referenceFile.isEmpty()) {
        LogLoader::Result reference = LoadLog(a.referenceFile, stored);
        if (!reference.ok)
            return false;
        overlay.SetShift(a.shiftSeconds);
        overlay.SetReference(std::move(reference.contents), reference.run, a.referenceFile);
    }
    if (!a.commentsFile.isEmpty()) {
        std::vector<CommentMark> marks;
        QString error;
        if (!comment_marks::ReadCommentMarks(a.commentsFile, marks, error)) {
            console::Err(error);
            return false;
        }
        overlay.SetMarks(std::move(marks));
    }
    // The comments file's marks, and where the log's "Время" went back.
    overlay.PlaceMarks();
    if (a.rate) {
        overlay.SetRateWindow(a.rateWindow);
        overlay.ShowRates(true);
    }
    return true;
}

// --current, when that graph is shown.
void ChooseCurrent(LogGraphs& graphs, const CtlArguments& a) {
    if (a.current) {
        if (graphs.graphs[*a.current].Show != 0) {
            graphs.current = *a.current;
            return;
        }
        console::Warn(a.file, QCoreApplication::translate(
                                  "korvelctl", "график %1 не показан: в журнале нет его параметра")
                                  .arg(*a.current));
    }
}

}  // namespace

int RunPlot(const CtlArguments& a) {
    const StoredView stored = StoredView::Read();
    LogLoader::Result log = LoadLog(a.file, stored);
    if (!log.ok)
        return kFailed;
    const LogRun& run = log.contents->runs[static_cast<std::size_t>(log.run)];
    LogGraphs graphs = LogGraphs::Of(run, stored.graphs, stored.table);
    KeepGraphs(graphs, a.graphs);
    ChooseCurrent(graphs, a);
    const std::int64_t first = a.fromSeconds ? SampleAt(run, *a.fromSeconds) : 0;
    // --to names the last second drawn: the samples up to and including it.
    const std::int64_t end =
        a.toSeconds ? SampleAt(run, std::nextafter(*a.toSeconds, 1e300)) : run.Samples();
    if (end - first < 2) {
        console::Complain(a.file, QCoreApplication::translate(
                                      "korvelctl", "в заданном времени меньше двух отсчётов"));
        return kFailed;
    }
    const GraphScene scene =
        graphs.Scene(stored.colours, graphs.TimeBar(first, end), a.width, a.height, true);
    OverlayModel overlay(run);
    if (!AddOverlay(a, stored, overlay))
        return kFailed;
    const GraphLegend legend = LogPictureLegend(a.file, run, graphs, scene, &overlay);
    const QImage picture =
        PaintGraphPicture(scene, *log.traces, &overlay.Painter(), a.legend ? &legend : nullptr);
    if (picture.isNull()) {
        console::Complain(
            a.pngFile, QCoreApplication::translate("korvelctl", "картинку не удалось нарисовать"));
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
    if (!WriteOutputBytes(a.pngFile, png))
        return kFailed;
    return kOk;
}
