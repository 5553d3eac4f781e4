#pragma once

#include "graph/GraphAxis.h"
#include "graph/GraphScene.h"
#include "graph/PixelRaster.h"

#include <QString>

#include <cstdint>

class GraphText;

// A mark placed on the time axis: the sample at its time, and its text.
struct GraphMark {
    std::int64_t sample = 0;
    QString text;
};

// What the graph painter draws besides the graphs, in two passes.
class GraphOverlay {
public:
    virtual ~GraphOverlay() = default;
    virtual bool Empty() const = 0;
    // Behind the graphs, on full paints.
    virtual void Behind(const PixelBuffer& buffer, const GraphScene& scene,
                        const TimeAxis& axis) = 0;
    // Over the graphs, for samples from .. end - 1; `text` is given on full
    // paints, null on incremental ones.
    virtual ColumnStrip Over(const PixelBuffer& buffer, const GraphScene& scene,
                             const TimeAxis& axis, std::int64_t from, std::int64_t end,
                             GraphText* text) = 0;
};
