/*
 * Paints the overlay in two passes around the graphs: Behind draws the reference traces and mark
 * lines, Over the dashed rates and the labels. A non-null text marks a full paint, which measures
 * the rate scale again and writes labels; without it Over draws only the new samples on the scale
 * kept in rateTop_. A full paint must therefore come first and after anything that changes the
 * scale. The list of rate graphs and the rate axis are cached between paints and rebuilt when
 * their inputs differ.
 */
#include "overlay/OverlayPainter.h"

#include "graph/GraphGrid.h"
#include "graph/GraphPainter.h"
#include "graph/RateTraces.h"
#include "graph/ReferenceTraces.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr ScrollState kWholeRange{0, 30000, 30000, 0};
constexpr double kSmallestRateTop = 0.1;
constexpr int kMarkTextRows = 3;
constexpr int kTickLength = 4;

// The shown graphs' indices in drawing order: the current graph last, on top.
struct DrawingOrder {
    std::array<int, GraphScene::kGraphCount> graphs{};
    int count = 0;

    explicit DrawingOrder(const GraphScene& scene) {
        // Counted in a local: the member, stored and read back each time
        // round, would hold the loop up.
        int n = 0;
        for (int i = 0; i < GraphScene::kGraphCount; ++i) {
            if (i != scene.current && scene.graphs[static_cast<std::size_t>(i)].shown)
                graphs[static_cast<std::size_t>(n++)] = i;
        }
        // A negative current means no graph is on top; a current graph that is hidden is left out
        // like the others.
        if (scene.current >= 0 && scene.graphs[static_cast<std::size_t>(scene.current)].shown)
            graphs[static_cast<std::size_t>(n++)] = scene.current;
        count = n;
    }
    const int* begin() const { return graphs.data(); }
    const int* end() const { return graphs.data() + count; }
};

// What the shown graphs with a rate are found from, of one graph.
std::uint64_t RateKey(const GraphScene::Graph& g) {
    // The colour fills the upper half, param starts at bit 1 and the shown flag is bit 0, so
    // ShownRates compares one number per graph. A shown graph with param 3 has 7 in its low bits.
    return (static_cast<std::uint64_t>(g.colour) << 32) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(g.param)) << 1) |
           (g.shown ? 1u : 0u);
}

std::uint8_t Channel(std::uint32_t colour, int shift) {
    return static_cast<std::uint8_t>((colour >> shift) & 0xFFu);
}

}  // namespace

std::uint32_t ReferenceTint(std::uint32_t colour, std::uint32_t background) {
    // Two fifths of the colour over three fifths of the background.
    std::uint32_t tint = 0xFF000000u;
    // The added 2 rounds the division by 5 to the nearest value: a channel of 0 over 255 gives (0
    // + 765 + 2) / 5 = 153. Alpha is not mixed but stays opaque.
    for (int shift : {0, 8, 16}) {
        const int mixed = (2 * Channel(colour, shift) + 3 * Channel(background, shift) + 2) / 5;
        tint |= static_cast<std::uint32_t>(mixed) << shift;
    }
    return tint;
}

double OverlayPainter::ScaleTop(double magnitude) {
    // Written as a negated comparison so that NaN also ends here, before the logarithm. Zero,
    // negative and infinite magnitudes get the smallest top too.
    if (!(magnitude > kSmallestRateTop) || !std::isfinite(magnitude))
        return kSmallestRateTop;
    double power = std::pow(10.0, std::floor(std::log10(magnitude)));
    // For 3.2 the power is 1 and the steps 1 and 2 fall short, giving 5. For 7 all three fall
    // short, and the next power gives 10. The tiny tolerance keeps a magnitude that rounding has
    // put just above a step from jumping to the next one.
    for (;; power *= 10.0) {
        for (double m : {1.0, 2.0, 5.0}) {
            if (m * power >= magnitude * (1 - 1e-12))
                return m * power;
        }
    }
}

void OverlayPainter::Behind(const PixelBuffer& buffer, const GraphScene& scene,
                            const TimeAxis& axis) {
    if (reference) {
        TraceWindow window;
        window.time = axis;
        window.full = true;
        for (int i : DrawingOrder(scene)) {
            const GraphScene::Graph& g = scene.graphs[static_cast<std::size_t>(i)];
            // Each graph's own range and scroll bar are used, so the reference lines up with the
            // graph it belongs to.
            window.value = ValueAxis::Of(g.min, g.max, g.bar, scene.height);
            reference->Draw(g.param, buffer, window, ReferenceTint(g.colour, scene.background),
                            false);
        }
    }
    // Drawn after the reference, so the mark lines lie over its traces.
    for (const GraphMark& mark : marks)
        pixel_raster::FillSpan(buffer, axis.X(mark.sample), 0, scene.height - 1, markColour);
}

ColumnStrip OverlayPainter::Over(const PixelBuffer& buffer, const GraphScene& scene,
                                 const TimeAxis& axis, std::int64_t from, std::int64_t end,
                                 GraphText* text) {
    ColumnStrip strip;
    if (rates)
        strip = DrawRates(buffer, scene, axis, from, end, text);
    if (text && !marks.empty())
        WriteMarkTexts(scene, axis, *text);
    return strip;
}

const OverlayPainter::RateGraphs& OverlayPainter::ShownRates(const GraphScene& scene) {
    RateGraphs& shown = rateGraphs_;
    // Compared as they are made: this runs on every paint.
    bool same = shown.current == scene.current && shown.answers == rates->Answers();
    // The flag is combined without an early exit; all keys are compared each time.
    for (std::size_t i = 0; i < shown.from.size(); ++i)
        same &= shown.from[i] == RateKey(scene.graphs[i]);
    if (same)
        return shown;
    shown.count = 0;
    for (int i : DrawingOrder(scene)) {
        const GraphScene::Graph& g = scene.graphs[static_cast<std::size_t>(i)];
        if (rates->HasRate(g.param))
            shown.graphs[shown.count++] = {g.param, g.colour};
    }
    for (std::size_t i = 0; i < shown.from.size(); ++i)
        shown.from[i] = RateKey(scene.graphs[i]);
    shown.current = scene.current;
    shown.answers = rates->Answers();
    return shown;
}

ColumnStrip OverlayPainter::DrawRates(const PixelBuffer& buffer, const GraphScene& scene,
                                      const TimeAxis& axis, std::int64_t from, std::int64_t end,
                                      GraphText* text) {
    const RateGraphs& shown = ShownRates(scene);
    // The scale is measured only on a full paint. Changing it while adding a few samples would put
    // them on another scale than the rates already on the picture.
    if (text) {
        std::vector<int> params;
        for (std::size_t i = 0; i < shown.count; ++i)
            params.push_back(shown.graphs[i].param);
        rateTop_ = ScaleTop(rates->Magnitude(params));
    }
    TraceWindow window;
    window.time = axis;
    window.value = RateAxis(scene.height);
    window.from = from;
    window.end = end;
    window.full = text != nullptr;
    // Has to follow RateAxis, which in turn reads the rateTop_ set above.
    const ColumnStrip strip = rates->DrawNew(buffer, window, shown.graphs.data(), shown.count);
    if (text && shown.count > 0)
        WriteRateScale(scene, window.value, *text, buffer);
    return strip;
}

const ValueAxis& OverlayPainter::RateAxis(int height) {
    // Kept between paints: most paints add a sample on the same scale.
    if (!(rateAxisTop_ == rateTop_) || rateAxis_.height != height) {
        rateAxis_ = ValueAxis::Of(-rateTop_, rateTop_, kWholeRange, height);
        rateAxisTop_ = rateTop_;
    }
    return rateAxis_;
}

void OverlayPainter::WriteRateScale(const GraphScene& scene, const ValueAxis& axis, GraphText& text,
                                    const PixelBuffer& buffer) {
    // At least 1, since the height is divided by it below.
    const int h = std::max(text.TextHeight(), 1);
    const std::vector<graph_grid::ValueLine> lines =
        graph_grid::ValueLines(axis, std::max(scene.height / (2 * h), 1));
    std::vector<GraphText::Label> labels;
    for (const graph_grid::ValueLine& line : lines) {
        // Keeps the labels clear of the unit in the top row and of the bottom edge: with h = 12
        // and a height of 300, lines from y = 12 to 276 are labelled.
        if (line.y < h || line.y > scene.height - 2 * h)
            continue;
        pixel_raster::FillRow(buffer, line.y, 0, kTickLength - 1, scene.text);
        labels.push_back({kTickLength + 1, line.y - h / 2, line.label.trimmed()});
    }
    labels.push_back({kTickLength + 1, 0, QCoreApplication::translate("OverlayPainter", "°C/мин")});
    text.Write(labels, scene.text, scene.background);
}

void OverlayPainter::WriteMarkTexts(const GraphScene& scene, const TimeAxis& axis,
                                    GraphText& text) {
    const int h = std::max(text.TextHeight(), 1);
    std::vector<const GraphMark*> shown;
    for (const GraphMark& mark : marks) {
        const int x = axis.X(mark.sample);
        if (x >= 0 && x < scene.width && !mark.text.isEmpty())
            shown.push_back(&mark);
    }
    // The row search below remembers just the right end of each row, which works only if texts
    // come from left to right.
    std::sort(shown.begin(), shown.end(),
              [](const GraphMark* a, const GraphMark* b) { return a->sample < b->sample; });
    // Texts that would overlap go a row lower.
    const int top = rates ? h : 0;  // under the rate scale's unit
    std::vector<int> rowEnds(kMarkTextRows, -1);
    std::vector<GraphText::Label> labels;
    for (const GraphMark* mark : shown) {
        const int x = axis.X(mark->sample) + 2;
        int row = 0;
        // Marks at x = 10, 40 and 50 with texts 50 wide start at 12, 42 and 52. The first ends row
        // 0 at 64, so the second goes to row 1 and the third to row 2. The last row takes whatever
        // is left, even if it overlaps there.
        while (row + 1 < kMarkTextRows && rowEnds[static_cast<std::size_t>(row)] >= x)
            ++row;
        rowEnds[static_cast<std::size_t>(row)] = x + text.TextWidth(mark->text) + 2;
        labels.push_back({x, top + row * h, mark->text});
    }
    text.Write(labels, markColour, scene.background);
}
