#pragma once

#include "graph/GraphOverlay.h"
#include "graph/GraphScene.h"
#include "graph/PixelRaster.h"
#include "graph/TraceDraw.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The labels of the grid, written by whoever owns the picture's fonts.
class GraphText {
public:
    struct Label {
        int x;  // left edge
        int y;  // top edge
        QString text;
    };

    virtual ~GraphText() = default;
    virtual int TextWidth(const QString& text) = 0;
    virtual int TextHeight() = 0;
    // Writes the labels in `colour` on opaque boxes of `background`.
    virtual void Write(const std::vector<Label>& labels, std::uint32_t colour,
                       std::uint32_t background) = 0;
};

// The values the graphs plot.
class GraphTraces {
public:
    virtual ~GraphTraces() = default;
    // The number of samples.
    virtual std::int64_t Count() = 0;
    // Draws parameter `param` over `window`. With `everySegment` the plain
    // way, segment after segment; otherwise by pixel columns, with the same
    // pixels. A parameter outside 0..15 draws nothing.
    virtual ColumnStrip Draw(int param, const PixelBuffer& buffer, const TraceWindow& window,
                             std::uint32_t colour, bool everySegment) = 0;
    // The label of the time grid line at sample `sample`: none keeps the
    // grid's own, the sample number times the period.
    virtual std::optional<QString> TimeLabel(std::int64_t /*sample*/) { return std::nullopt; }
    // Whether the time grid measures its labels by TimeLabel of the last
    // sample (a recorded run's own seconds); otherwise by the grid's own
    // numbers. Either way the step widens until the labels keep apart.
    virtual bool SpacedTimeLabels() { return false; }
    // For the hover read-out: sample `sample`'s time in seconds from the
    // start, and the value of `param` (as Draw takes it) there as text.
    virtual std::int64_t Seconds(std::int64_t sample) { return sample; }
    virtual QString ValueText(int /*param*/, std::int64_t /*sample*/) {
        return QStringLiteral("--");
    }
    // The value of `param` at `sample` as a number, where it has one.
    virtual std::optional<double> Value(int /*param*/, std::int64_t /*sample*/) {
        return std::nullopt;
    }
};

// The graph view's picture: full paints redraw everything (background, time
// grid, graphs with the current one last and its value grid under it);
// incremental paints add the segments up to the newest sample.
class GraphPainter {
public:
    // Redraws `buffer` from `scene`. Afterwards an incremental paint starts at
    // the last sample drawn.
    void PaintFull(const PixelBuffer& buffer, const GraphScene& scene, GraphTraces& traces,
                   GraphText& text, bool everySegment = false);
    // Adds what arrived since the last paint; returns the columns it drew.
    ColumnStrip PaintIncremental(const PixelBuffer& buffer, const GraphScene& scene,
                                 GraphTraces& traces);

    // Where the next incremental paint starts.
    std::int64_t Remembered() const { return remembered_; }

    // What is drawn besides the graphs from the next paint on; null for
    // nothing. Not owned.
    void SetOverlay(GraphOverlay* overlay) { overlay_ = overlay; }

private:
    ColumnStrip DrawGraphs(const PixelBuffer& buffer, const GraphScene& scene, GraphTraces& traces,
                           std::int64_t from, bool full, GraphText* text, bool everySegment);
    void DrawTimeGrid(const PixelBuffer& buffer, const GraphScene& scene, const TimeAxis& axis,
                      GraphTraces& traces, GraphText& text);
    void DrawValueGrid(const PixelBuffer& buffer, const GraphScene& scene, const ValueAxis& axis,
                       GraphText& text);

    bool HasOverlay() const { return overlay_ && !overlay_->Empty(); }

    std::int64_t remembered_ = 0;
    GraphOverlay* overlay_ = nullptr;
};
