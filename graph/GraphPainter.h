#pragma once

#include "graph/GraphOverlay.h"
#include "graph/GraphScene.h"
#include "graph/GraphText.h"
#include "graph/GraphTraces.h"
#include "graph/PixelRaster.h"
#include "graph/TraceDraw.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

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
