/*
 * Paints a run's graphs without a window: LogGraphs picks what to show and makes a scene of fixed
 * size, the overlay holds the reference run and the marks, and PaintGraphPicture() puts them
 * together in one image.
 */
#include "report/ReportPicture.h"

#include "graph/LogTraces.h"
#include "logplot/LogGraphs.h"
#include "logplot/LogPicture.h"
#include "overlay/OverlayModel.h"

QImage ReportPicture::Paint(const LogRun& run, LogTraces& traces, const GraphTable& graphs,
                            const ParamTable& params, const ColorTable& colours,
                            const std::vector<CommentMark>& marks, Reference reference) {
    // The null image is a normal result here; ReportHtml prints a sentence in its place.
    if (run.Samples() < 2)
        return {};
    const LogGraphs shown = LogGraphs::Of(run, graphs, params);
    const GraphScene scene = shown.Scene(colours, shown.TimeBar(), kWidth, kHeight, true);
    OverlayModel overlay(run);
    overlay.SetShift(reference.shiftSeconds);
    if (reference.contents)
        overlay.SetReference(std::move(reference.contents), reference.run, reference.path);
    overlay.SetMarks(marks);
    overlay.PlaceMarks();
    return PaintGraphPicture(scene, traces, &overlay.Painter());
}
