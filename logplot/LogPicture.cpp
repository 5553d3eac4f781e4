/*
 * Paints a graph scene into an image in memory and gathers the legend that can go over it. The
 * legend is built from the same scene and graphs as the picture, and is passed to the painting
 * function as a finished value.
 */
#include "logplot/LogPicture.h"

#include "files/LogRun.h"
#include "graph/GraphPainter.h"
#include "graph/ImageText.h"
#include "logplot/LogGraphs.h"

QImage PaintGraphPicture(const GraphScene& scene, GraphTraces& traces, GraphOverlay* overlay,
                         const GraphLegend* legend) {
    QImage image(scene.width, scene.height, QImage::Format_RGB32);
    // An empty size or a failed allocation gives a null image, which has no pixels to paint on.
    if (image.isNull())
        return image;
    // The buffer is a view of the image's own pixels, not a copy. Its stride counts 32-bit pixels,
    // hence bytesPerLine() / 4.
    const PixelBuffer buffer{reinterpret_cast<std::uint32_t*>(image.bits()), image.width(),
                             image.height(), static_cast<int>(image.bytesPerLine() / 4)};
    ImageText text(image, ImageText::LabelFont());
    GraphPainter painter;
    painter.SetOverlay(overlay);
    painter.PaintFull(buffer, scene, traces, text);
    // Drawn last, or the full paint would cover it.
    if (legend)
        DrawGraphLegend(image, *legend, scene.text);
    return image;
}

int LogColumnParam(const LogRun& run, const LogGraphs& graphs, int graph) {
    // Param is a column index here, so the parameter number has to be fetched from the run's
    // column.
    const int column = graphs.graphs[graph].Param;
    const auto& columns = run.Columns();
    return column >= 0 && column < static_cast<int>(columns.size())
               ? columns[static_cast<std::size_t>(column)].param
               : -1;
}

GraphLegend LogPictureLegend(const QString& file, const LogRun& run, const LogGraphs& graphs,
                             const GraphScene& scene, const OverlayModel* overlay) {
    GraphLegend legend;
    legend.title << GraphLegend::RunLine(file, run.StartTime());
    if (overlay)
        legend.title << GraphLegend::OverlayLines(*overlay);
    const auto name = [&graphs](int j) { return graphs.graphs.ShownName(j); };
    const auto param = [&graphs, &run](int j) { return LogColumnParam(run, graphs, j); };
    legend.entries = GraphLegend::ShownGraphs(scene, name, param);
    return legend;
}
