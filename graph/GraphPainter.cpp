/*
 * Draws the graph picture into a caller's pixel buffer, either afresh or on top of what is already
 * there. Both public paints derive the time axis from the scene, settle a first sample and pass it
 * to the same DrawGraphs, then let the overlay draw over the result. They are linked by
 * remembered_, the last sample of the previous paint, from which an incremental paint goes on.
 * Since an incremental paint erases nothing, a changed scene needs a full paint first.
 */
#include "graph/GraphPainter.h"

#include "graph/GraphGrid.h"

#include <algorithm>

namespace {

const QString kTimeLabelSample = QStringLiteral("25000");
const QString kValueLabelSample = QStringLiteral("444.444");

void Fill(const PixelBuffer& buffer, std::uint32_t colour) {
    for (int y = 0; y < buffer.height; ++y)
        std::fill_n(&buffer.At(0, y), buffer.width, colour);
}

// True when at least two labels as wide as `sample` fit side by side: at width 100 a 40-pixel
// label passes (100 / 40 = 2) and a 51-pixel one does not. The test of w comes first because it
// also guards the division.
bool WideEnoughFor(const GraphScene& scene, GraphText& text, const QString& sample) {
    const int w = text.TextWidth(sample);
    return w > 0 && scene.width / w >= 2;
}

}  // namespace

void GraphPainter::PaintFull(const PixelBuffer& buffer, const GraphScene& scene,
                             GraphTraces& traces, GraphText& text, bool everySegment) {
    Fill(buffer, scene.background);
    const std::int64_t n = traces.Count();
    // One sample makes no segment, but an overlay may still have something to show, so it keeps
    // the paint going. On this return remembered_ keeps its earlier value.
    if (n < 2 && !HasOverlay())
        return;
    const TimeAxis axis = TimeAxis::Of(scene.minTime, scene.maxTime, scene.time, scene.width);
    if (scene.showGrid && WideEnoughFor(scene, text, kTimeLabelSample))
        DrawTimeGrid(buffer, scene, axis, traces, text);
    if (HasOverlay())
        overlay_->Behind(buffer, scene, axis);
    // A window that begins beyond the newest sample gives an empty range here instead of an index
    // past the history.
    const std::int64_t from = std::min(axis.start, n);
    DrawGraphs(buffer, scene, traces, from, true, &text, everySegment);
    if (HasOverlay())
        overlay_->Over(buffer, scene, axis, from, std::min(axis.end, n), &text);
    // One less than the end, so that the next segment begins at a sample already drawn and the
    // line stays joined: with 100 samples in view this holds 99, and sample 100 is then connected
    // to it.
    remembered_ = std::min(axis.end, n) - 1;
}

ColumnStrip GraphPainter::PaintIncremental(const PixelBuffer& buffer, const GraphScene& scene,
                                           GraphTraces& traces) {
    const std::int64_t n = traces.Count();
    if (n < 2)
        return {};
    const TimeAxis axis = TimeAxis::Of(scene.minTime, scene.maxTime, scene.time, scene.width);
    const std::int64_t start = std::min(axis.start, n);
    std::int64_t from = remembered_;
    // The remembered sample is of no use once the history has become shorter than it or the window
    // has moved to its right; drawing then restarts at the window's first sample.
    if (from > n || from < start)
        from = start;
    remembered_ = std::min(axis.end, n) - 1;
    ColumnStrip strip = DrawGraphs(buffer, scene, traces, from, false, nullptr, false);
    if (HasOverlay()) {
        const ColumnStrip rates =
            overlay_->Over(buffer, scene, axis, from, std::min(axis.end, n), nullptr);
        // Both edges go into the strip, so the columns returned take in what the overlay drew even
        // where no graph changed.
        if (!rates.Empty()) {
            strip.Add(rates.left);
            strip.Add(rates.right);
        }
    }
    return strip;
}

ColumnStrip GraphPainter::DrawGraphs(const PixelBuffer& buffer, const GraphScene& scene,
                                     GraphTraces& traces, std::int64_t from, bool full,
                                     GraphText* text, bool everySegment) {
    const std::int64_t n = traces.Count();
    TraceWindow window;
    window.time = TimeAxis::Of(scene.minTime, scene.maxTime, scene.time, scene.width);
    window.from = from;
    window.end = std::min(window.time.end, n);
    window.full = full;
    ColumnStrip strip;
    auto draw = [&](int i) {
        const GraphScene::Graph& g = scene.graphs[static_cast<std::size_t>(i)];
        if (!g.shown)
            return;
        // The one window serves all graphs; its value axis is replaced for each, since every graph
        // has its own range and vertical bar.
        window.value = ValueAxis::Of(g.min, g.max, g.bar, scene.height);
        // Drawn just before the current graph's own trace, so these lines cover the other graphs
        // and stay under the current one.
        if (i == scene.current && full && scene.showGrid && text)
            DrawValueGrid(buffer, scene, window.value, *text);
        const ColumnStrip drawn = traces.Draw(g.param, buffer, window, g.colour, everySegment);
        if (!drawn.Empty()) {
            strip.Add(drawn.left);
            strip.Add(drawn.right);
        }
    };
    // The current graph is held back and drawn after the loop, on top. With current at -1 nothing
    // is held back.
    for (int i = 0; i < GraphScene::kGraphCount; ++i) {
        if (i != scene.current)
            draw(i);
    }
    if (scene.current >= 0)
        draw(scene.current);
    return strip;
}

void GraphPainter::DrawTimeGrid(const PixelBuffer& buffer, const GraphScene& scene,
                                const TimeAxis& axis, GraphTraces& traces, GraphText& text) {
    // The labels keep apart: the step widens until the widest label, the
    // last sample's, fits between two lines with room to spare.
    const std::int64_t lastSample = std::max<std::int64_t>(axis.end - 1, 0);
    QString widest;
    if (traces.SpacedTimeLabels()) {
        const std::optional<QString> last = traces.TimeLabel(lastSample);
        widest = last ? *last : kTimeLabelSample;
    } else {
        // Without the traces' own labels the text is the sample number times the period. Both ends
        // of the window are compared by character count, as the later number need not be the
        // longer text.
        widest = QString::number(static_cast<long long>(lastSample) * scene.timerPeriod);
        const QString first =
            QString::number(static_cast<long long>(axis.start) * scene.timerPeriod);
        if (first.size() > widest.size())
            widest = first;
    }
    const int labelWidth = text.TextWidth(widest + QStringLiteral("00"));
    // An 800-pixel scene with 60-pixel labels allows 13 lines. The inner max prevents division by
    // zero, the outer one keeps the limit at one line or more.
    const int maxLines = std::max(scene.width / std::max(labelWidth, 1), 1);
    const std::vector<graph_grid::TimeLine> lines =
        graph_grid::TimeLines(axis, axis.VisibleSpan(scene.time), scene.timerPeriod, maxLines);
    const int labelTop = scene.height - text.TextHeight();
    std::vector<GraphText::Label> labels;
    labels.reserve(lines.size());
    for (const graph_grid::TimeLine& line : lines) {
        pixel_raster::FillSpan(buffer, line.x, 0, scene.height, scene.grid);
        std::optional<QString> own = traces.TimeLabel(line.sample);
        labels.push_back({line.x, labelTop, own ? *own : line.label});
    }
    // Written after all the lines, because the opaque label boxes have to cover them.
    text.Write(labels, scene.text, scene.background);
}

void GraphPainter::DrawValueGrid(const PixelBuffer& buffer, const GraphScene& scene,
                                 const ValueAxis& axis, GraphText& text) {
    if (!WideEnoughFor(scene, text, kValueLabelSample))
        return;
    const std::vector<graph_grid::ValueLine> lines =
        graph_grid::ValueLines(axis, std::max(scene.height, 1));
    std::vector<GraphText::Label> labels;
    labels.reserve(lines.size());
    for (const graph_grid::ValueLine& line : lines) {
        pixel_raster::FillRow(buffer, line.y, 0, scene.width, scene.grid);
        // Right-aligned with one pixel to spare: a 30-pixel label in a 400-pixel scene starts at
        // 369.
        labels.push_back({scene.width - text.TextWidth(line.label) - 1, line.y, line.label});
    }
    text.Write(labels, scene.text, scene.background);
}
